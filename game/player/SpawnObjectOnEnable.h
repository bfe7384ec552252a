#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

class PickUpObject;

// Lays out a fresh heap each time its object is switched on: a copy of the heap template placed at
// `spawnPos`, whose items (the template's ObjectRefHolder list) become the objects of the pick-up
// point's entries, in order. The copy is made on the first switch-on and switched off with the
// object; every later switch-on lays the same copy out again as the template has it, so a harvest
// builds no objects.
//
// The point then shows the items just bound, whichever of the two components the engine switches
// on first. A heap listing more items than the point has entries loses its first surplus item;
// any further ones stay as scenery that cannot be picked up.
class SpawnObjectOnEnable : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> spawnObj;  // the heap template
  engine::Ref<engine::Transform> spawnPos;
  engine::Ref<PickUpObject> pickScript;
  engine::Ref<engine::GameObject> spawnObj_forDestroy;  // the copy of the last switch-on

  static void describe(engine::TypeDescriber<SpawnObjectOnEnable>& d);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void relayHeap(const engine::GameObject& original, engine::GameObject& heap);
  void bindItems(engine::GameObject& heap);
};

}  // namespace Generic
