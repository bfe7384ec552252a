/*
 * Steps the shared glide once per frame while ab is set, with the derived mover naming the object
 * and the target. The glide writes its progress into this mover's fields and clears ab itself at
 * the end, which stops the stepping.
 */
#include "game/workshop/movers/CarryMover.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace workshop {

void CarryMover::update() {
  if (!ab) return;
  engine::Transform* object = moving();
  engine::Transform* place = target();
  if (!object || !place) return;
  glide({timeElapesed, percentageTime, ab, timeDuraion, speed}, *object, place->position(),
        static_cast<float>(world().time().deltaTime()), halfScale() ? &transform() : nullptr);
}

void CarryMover::fire(engine::GameObject& character, const char* trigger) const {
  if (engine::Animator* animator = character.getComponent<engine::Animator>()) animator->setTrigger(trigger);
}

}  // namespace workshop
