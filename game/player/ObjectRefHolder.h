#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// The root of a heap template: its item objects, in the order they are bound to a pick-up point's
// entries. Each item falls under the light physics for a second after the heap is switched on, then
// is frozen where it lies (its body made kinematic and its collider a trigger, so characters walk
// through it). A heap kept for the next harvest is laid out again from its template first.
class ObjectRefHolder : public engine::Behaviour {
 public:
  static constexpr double kSettleSeconds = 1.0;

  std::vector<engine::Ref<engine::GameObject>> objects;

  // Freezes every item at once.
  void FreezeObjects();
  // Puts every item back as it is in `original`, the template this heap was copied from: at its
  // place, loose again (neither frozen nor moving) and switched on. Items destroyed since stay gone.
  void RestoreFrom(const ObjectRefHolder& original);

  static void describe(engine::TypeDescriber<ObjectRefHolder>& d);

 protected:
  void onEnable() override { startRoutine(settleThenFreeze()); }

 private:
  engine::Routine settleThenFreeze();
};

}  // namespace Generic
