/*
 * Holds the one-frame glide step and the lookups of a character's hand slots. glide writes its
 * results through the references in GlideStep, so the calling mover's own fields change.
 */
#include "game/workshop/movers/Glide.h"

#include <algorithm>

namespace workshop {

void glide(GlideStep g, engine::Transform& moving, engine::Vec3 target, float dt, engine::Transform* own) {
  g.timeElapesed += dt * g.speed;
  // A duration of zero or less counts as finished, which also avoids the division.
  g.percentageTime = g.timeDuraion > 0 ? g.timeElapesed / g.timeDuraion : 1.0f;
  const float t = std::clamp(g.percentageTime, 0.0f, 1.0f);
  // From 0 to 10, t = 0.5 leads to 5, and a following t = 0.75 leads to 8.75.
  moving.setPosition(moving.position() + (target - moving.position()) * t);
  if (own) own->setLocalScale(engine::Vec3(0.5f));
  if (g.percentageTime > 0.9f) {
    g.percentageTime = 0;
    g.moving = false;
  }
}

engine::Transform* handSlots(const engine::Transform& character) { return character.find("objectHolder"); }

engine::Transform* carriedItem(const engine::Transform& character) {
  const engine::Transform* slots = handSlots(character);
  const engine::Transform* first = slots ? slots->child(0) : nullptr;
  return first ? first->child(0) : nullptr;
}

}  // namespace workshop
