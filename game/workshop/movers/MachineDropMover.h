#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/DropMover.h"
#include "game/workshop/points/RawSource.h"

namespace workshop {

// A showroom drop place that works like a machine: the carried raw item glides in and is used up,
// its raw source can be worked again, the machine's "GeneratingItem" runs for its work time and the
// product then stands at its place. The carving bench and the spinning wheel differ only in their
// timings, the triggers they fire and the pieces the scene gives them.
class MachineDropMover : public DropMover {
 public:
  engine::Ref<engine::Animator> machineAnim;

  template <class T>
  static void describeMachineDrop(engine::TypeDescriber<T>& d) {
    describeDrop(d);
    d.field("machineAnim", static_cast<engine::Ref<engine::Animator> T::*>(&MachineDropMover::machineAnim));
  }

 protected:
  struct Work {
    double usedUpAfter;  // the item is removed this long after it lies on its place
    double workTime;     // "GeneratingItem" on, then the product
    bool stopsWhenMade;  // "GeneratingItem" goes off with the product
  };
  virtual Work work() const = 0;
  // The raw source the item came from (looked up every frame by its tag).
  virtual RawSource* source() = 0;
  // The character's hands are empty (its animator's triggers, a log line).
  virtual void handsEmptied(engine::GameObject& character) = 0;
  virtual engine::GameObject* product() const = 0;
  virtual engine::Transform* productPlace() const = 0;

  void update() override;
  engine::Routine abc(engine::Ref<engine::GameObject> character) override;

 private:
  void makeProduct();
};

}  // namespace workshop
