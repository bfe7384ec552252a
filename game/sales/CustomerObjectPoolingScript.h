#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/GenericSingletonClass.h"
#include "game/sales/WayPoint.h"

namespace Generic {

// The cash counter's pool of flying notes: while startPoolEnable is on, a note leaves the paying
// customer's side every poolDif seconds and flies over mid_point to the counter. When every note is
// in flight none is sent until one lands.
class CustomerObjectPoolingScript : public GenericSingletonClass<CustomerObjectPoolingScript> {
 public:
  std::vector<engine::Ref<engine::GameObject>> pooledObjects;
  engine::Ref<engine::GameObject> objectToPool;  // the note template, with a CashOnSpend
  int amountToPool = 0;
  std::vector<WayPoint> waypontList;  // nothing reads it
  engine::Ref<engine::GameObject> start_pos;
  engine::Ref<engine::GameObject> mid_point;
  engine::Ref<engine::GameObject> last_point;
  engine::Ref<engine::GameObject> UnlockObj;                 // nothing reads it
  std::vector<engine::Ref<engine::Transform>> waypointList;  // the path handed to each note
  engine::Ref<engine::GameObject> _g;                        // the note sent last
  bool startPoolEnable = false;
  float poolDif = 0.1f;  // seconds between two notes
  float tempVal = 0.0f;  // countdown to the next note

  void StartPooling() { startPoolEnable = true; }
  void StopPooling() { startPoolEnable = false; }
  // The first note not in flight, or null.
  engine::GameObject* GetPooledObject() const;
  // Sends one note, if one is free.
  void StartPooling_method();

  static void describe(engine::TypeDescriber<CustomerObjectPoolingScript>& d);

 protected:
  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace Generic
