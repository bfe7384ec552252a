#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/containers/ProductStacks.h"
#include "game/workshop/points/LogHolder.h"

namespace workshop {

// A finished product (a table, a pipe, a statue, a shirt) that the character picks up and puts on a
// shelf. The same component sits on the products lying in the workshop, which the character picks
// up by walking into them, and on the product shown in the hands, which goes onto a shelf when it
// meets that shelf's zone. Each part runs one routine at a time and clears its flag as it starts, so
// that a second touch adds no second product; the item in the hands is never picked up again by
// the hands holding it, and stays there when the shelf has no room.
class PickAndDropPoint : public engine::Behaviour {
 public:
  static constexpr double kReach = 0.1;
  static constexpr double kLift = 0.3;
  static constexpr double kPutDown = 0.2;

  bool ReadytoPick = false;
  bool ReadytoDrop = false;
  engine::Ref<engine::Animator> playerAnim;
  engine::Ref<ProductStacks> ps;

  void Check();

  template <class T>
  static void describePoint(engine::TypeDescriber<T>& d) {
    d.field("ReadytoPick", static_cast<bool T::*>(&PickAndDropPoint::ReadytoPick))
        .field("ReadytoDrop", static_cast<bool T::*>(&PickAndDropPoint::ReadytoDrop))
        .field("playerAnim", static_cast<engine::Ref<engine::Animator> T::*>(&PickAndDropPoint::playerAnim))
        .field("ps", static_cast<engine::Ref<ProductStacks> T::*>(&PickAndDropPoint::ps))
        .method("Check", static_cast<void (T::*)()>(&PickAndDropPoint::Check));
  }

 protected:
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

  virtual LogHolder* holder() = 0;
  // The tag of the shelf zone this product goes onto.
  virtual const char* dropZone() const = 0;
  // Whether picking up removes the lying product (the statue stays where it is).
  virtual bool removedWhenPicked() const { return true; }
  // The table's kind looks its partners up every frame and takes its shelf by tag, not from the
  // zone it met, and fires no animator triggers when it drops.
  virtual bool shelfByTag() const { return false; }

 private:
  engine::Routine pickup();
  engine::Routine drop();
  void lookUp();

  engine::RoutineHandle picking_;
  engine::RoutineHandle dropping_;
};

}  // namespace workshop
