#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/containers/ProductStacks.h"

namespace workshop {

// A raw item shown in the character's hands (a box of ore, a stone, a box of wool) that is dropped
// into a machine when it meets a drop zone ("MachineDrop"); dropped in a zone tagged
// "ProductDropStack" it also adds a product to the shelf found at start. The drop hides the item
// in the hands and starts the machine. One drop runs at a time, and its flag is cleared as it starts,
// so that a second touch drops nothing more; showing the item again arms it again.
class DropPoint : public engine::Behaviour {
 public:
  static constexpr double kReach = 0.1;
  static constexpr double kPutDown = 0.2;

  bool ReadytoDrop = false;
  bool readyToDropInPS = false;
  engine::Ref<engine::Animator> playerAnim;
  engine::Ref<ProductStacks> ps;

  void Check();

  template <class T>
  static void describePoint(engine::TypeDescriber<T>& d) {
    d.field("ReadytoDrop", static_cast<bool T::*>(&DropPoint::ReadytoDrop))
        .field("readyToDropInPS", static_cast<bool T::*>(&DropPoint::readyToDropInPS))
        .field("playerAnim", static_cast<engine::Ref<engine::Animator> T::*>(&DropPoint::playerAnim))
        .field("ps", static_cast<engine::Ref<ProductStacks> T::*>(&DropPoint::ps))
        .method("Check", static_cast<void (T::*)()>(&DropPoint::Check));
  }

 protected:
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  // Finds the machine this item is dropped into (by its tag).
  virtual void findMachine() = 0;
  // The item's own object field, set at start.
  virtual void setOwnObject(engine::GameObject& self) = 0;
  // What happens in the machine once the item is in: spawn what it leaves and start the machine.
  virtual void dropped() = 0;

 private:
  engine::Routine drop();
  engine::RoutineHandle dropping_;
};

}  // namespace workshop
