#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/GenericSingletonClass.h"

namespace Generic {

// The scene's fixed pool of flying bills, made at creation as hidden children of the pool's object.
// Each launch sends the first free bill from `owner` past `ownerpos2` and `ownerPos3` to a pad; when
// every bill is in flight nothing is launched, and payment goes on without it.
class ObjectPoolingScript : public GenericSingletonClass<ObjectPoolingScript> {
 public:
  std::vector<engine::Ref<engine::GameObject>> pooledObjects;
  engine::Ref<engine::GameObject> objectToPool;  // the bill template, with a CashOnSpend
  int amountToPool = 0;
  engine::Ref<engine::GameObject> owner;
  engine::Ref<engine::GameObject> ownerpos2;
  engine::Ref<engine::GameObject> ownerPos3;
  engine::Ref<engine::GameObject> UnlockObj;  // the pad of the latest launch
  std::vector<engine::Ref<engine::Transform>> waypointList;

  void StartPooling(engine::GameObject& _unlockObj);
  // Payment stopped; flights already under way finish on their own.
  void StopPooling() {}
  // The first bill not in flight, or null.
  engine::GameObject* GetPooledObject() const;

  static void describe(engine::TypeDescriber<ObjectPoolingScript>& d);

 protected:
  void awake() override;
};

}  // namespace Generic
