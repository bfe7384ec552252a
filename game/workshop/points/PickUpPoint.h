#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/LogHolder.h"

namespace workshop {

// An item lying in the workshop (a log, a box of ore, a stone, a box of wool): when the character
// walks into it, the character's animator switches to carrying, the matching holder shows the item
// in the hands and the lying one is removed. It is picked up once, and not while the hands already
// hold an item of its kind (that one would be lost).
class PickUpPoint : public engine::Behaviour {
 public:
  static constexpr double kReach = 0.1;
  static constexpr double kLift = 0.3;

  bool ReadytoPick = true;
  engine::Ref<engine::Animator> playerAnim;

  void Check();

  template <class T>
  static void describePoint(engine::TypeDescriber<T>& d) {
    d.field("ReadytoPick", static_cast<bool T::*>(&PickUpPoint::ReadytoPick))
        .field("playerAnim", static_cast<engine::Ref<engine::Animator> T::*>(&PickUpPoint::playerAnim))
        .method("Check", static_cast<void (T::*)()>(&PickUpPoint::Check));
  }

 protected:
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  // The holder of this item's kind in the character's hands.
  virtual LogHolder* holder() = 0;

 private:
  engine::Routine pickup();
};

}  // namespace workshop
