/*
 * Drives one screen bubble as a rising, fading money figure. Show sets the figure, the place and
 * the full opacity, and restarts the clock; update then moves and fades the bubble from those
 * stored values until hide empties it. The scene's icon and opacities are saved on awaking, since
 * showing and hiding overwrite them.
 */
#include "game/interface/WorldMoneyPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Generic {

WorldMoneyPopup* WorldMoneyPopup::in(const engine::World& world) {
  return world.findObjectOfType<WorldMoneyPopup>();
}

void WorldMoneyPopup::awake() {
  if (engine::ScreenBubble* shown = bubble.get()) {
    icon_ = shown->icon;
    backgroundAlpha_ = shown->background.a;
    outlineAlpha_ = shown->outline.a;
  }
  // Must come after the icon is saved, because hiding clears the bubble's icon.
  hide();
}

void WorldMoneyPopup::hide() {
  showing_ = false;
  change_ = IdleCurrency();
  if (engine::ScreenBubble* shown = bubble.get()) {
    shown->text.clear();
    shown->icon.clear();
  }
}

void WorldMoneyPopup::Show(const IdleCurrency& amount, bool gained, engine::Vec3 place) {
  // Compared with the place of the last change, not with the risen position, so the rise does not
  // use up the samePlace distance.
  const bool addsUp = showing_ && gained == gained_ && glm::distance(place, place_) <= samePlace;
  change_ = addsUp ? change_ + amount : amount;
  gained_ = gained;
  place_ = place;
  age_ = 0.0f;
  showing_ = true;
  transform().setPosition(place);
  if (engine::ScreenBubble* shown = bubble.get()) {
    shown->text = (gained ? "+" : "-") + change_.ToShortString();
    shown->icon = icon_;
    shown->color = gained ? gainColor : spendColor;
    shown->background.a = backgroundAlpha_;
    shown->outline.a = outlineAlpha_;
  }
}

// Rises at an easing-out pace and fades in its last part, the panel with its words.
void WorldMoneyPopup::update() {
  if (!showing_) return;
  age_ += static_cast<float>(world().time().deltaTime());
  const float t = showTime > 0.0f ? std::min(age_ / showTime, 1.0f) : 1.0f;
  if (t >= 1.0f) {
    hide();
    return;
  }
  // Fast first, then slowing: at half the time the figure is already at 0.75 of riseHeight.
  const float rise = 1.0f - (1.0f - t) * (1.0f - t);
  transform().setPosition(place_ + engine::Vec3(0.0f, riseHeight * rise, 0.0f));
  const float shown = std::clamp((1.0f - t) / 0.4f, 0.0f, 1.0f);  // fully there for the first 60%
  if (engine::ScreenBubble* b = bubble.get()) {
    // Worked out from the full alpha each frame, so the fade does not compound; at t = 0.8 it is
    // half of it.
    b->color.a = (gained_ ? gainColor : spendColor).a * shown;
    b->background.a = backgroundAlpha_ * shown;
    b->outline.a = outlineAlpha_ * shown;
  }
}

void WorldMoneyPopup::describe(engine::TypeDescriber<WorldMoneyPopup>& d) {
  d.field("bubble", &WorldMoneyPopup::bubble)
      .field("riseHeight", &WorldMoneyPopup::riseHeight)
      .field("showTime", &WorldMoneyPopup::showTime)
      .field("samePlace", &WorldMoneyPopup::samePlace)
      .field("gainColor", &WorldMoneyPopup::gainColor)
      .field("spendColor", &WorldMoneyPopup::spendColor);
}

WOOLWOOD_COMPONENT(WorldMoneyPopup)

}  // namespace Generic
