/*
 * Regrows a patch of raw items under the parent this object shares with them. A touch by the hands
 * tests that the patch is bare and ready, then collecte() uses up the readiness and starts
 * SpwanRutine(), which spawns the items after its wait and triggers the regrow animation.
 */
#include "game/workshop/props/RawMaterial.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/workshop/player/PlayersHands.h"

namespace workshop {

void RawMaterial::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().getComponent<PlayersHands>()) return;
  const engine::Transform* patch = transform().parent();
  // A child count of 1 means only this object is left; without a parent there is no patch to
  // count.
  if (!patch || patch->childCount() != 1 || !isReady) return;
  collecte();
}

void RawMaterial::collecte() {
  // Ready is used up as the regrowth starts: a second touch within its wait grows nothing more.
  isReady = false;
  startRoutine(SpwanRutine());
}

engine::Routine RawMaterial::SpwanRutine() {
  engine::Log::info("Animation delay");
  co_await engine::WaitForSeconds{1.0};
  engine::GameObject* raw = rawPrefabe.get();
  engine::Transform* patch = transform().parent();
  // The smaller number wins, so each item has a point: SpwanCount 5 with 3 points gives 3 items,
  // and a count of zero or less gives none.
  const int count = std::min<int>(SpwanCount, static_cast<int>(rawObjectsPos.size()));
  for (int i = 0; raw && i < count; ++i) {
    engine::GameObject& item = world().instantiate(*raw, rawObjectsPos[static_cast<std::size_t>(i)],
                                                   engine::identityRotation(), patch);
    item.transform().setPosition(rawObjectsPos[static_cast<std::size_t>(i)]);
    item.setActive(true);
  }
  if (engine::Animator* animator = anim.get()) animator->setTrigger("reGrow");
}

void RawMaterial::describe(engine::TypeDescriber<RawMaterial>& d) {
  d.field("rawPrefabe", &RawMaterial::rawPrefabe)
      .field("rawObjectsPos", &RawMaterial::rawObjectsPos)
      .field("SpwanCount", &RawMaterial::SpwanCount)
      .field("anim", &RawMaterial::anim)
      .field("isReady", &RawMaterial::isReady)
      .method("setReady", &RawMaterial::setReady)
      .method("collecte", &RawMaterial::collecte);
}

WOOLWOOD_COMPONENT(RawMaterial)

}  // namespace workshop
