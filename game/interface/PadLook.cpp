/*
 * Turns a pad's paid share into the visibility, X scale and X position of its fill plate each
 * frame; a missing pad counts as nothing paid.
 */
#include "game/interface/PadLook.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Generic {

namespace {
constexpr float kSmallestShare = 0.001f;  // a fill never shrinks to a degenerate sliver
}

void PadLook::update() { showShare(fill.get(), pad ? pad->PaidShare() : 0.0f, width); }

void PadLook::showShare(engine::Transform* plate, float share, float width) {
  if (!plate) return;
  share = std::clamp(share, 0.0f, 1.0f);
  const bool shown = share > 0.0f;
  if (plate->gameObject().activeSelf() != shown) plate->gameObject().setActive(shown);
  if (!shown) return;
  const engine::Vec3 at = plate->localPosition();
  plate->setLocalScale(engine::Vec3(std::max(share, kSmallestShare), 1.0f, 1.0f));
  // Scaling works about the plate's centre, so the centre moves to hold the -X edge still: width 2
  // and share 0.25 put it at -0.75, the plate spanning -1 to -0.5.
  plate->setLocalPosition(engine::Vec3(-0.5f * width * (1.0f - share), at.y, at.z));
}

void PadLook::describe(engine::TypeDescriber<PadLook>& d) {
  d.field("pad", &PadLook::pad).field("fill", &PadLook::fill).field("width", &PadLook::width);
}

WOOLWOOD_COMPONENT(PadLook)

}  // namespace Generic
