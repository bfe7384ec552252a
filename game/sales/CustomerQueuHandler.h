#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/Multicast.h"

namespace Generic {

// The cash counter's trigger volume for the player: says when the player character steps on and
// off it. Other colliders are ignored.
class CustomerQueuHandler : public engine::Behaviour {
 public:
  bool isPlayerTriggered = false;
  Multicast<> OnPlayerEnterTrigger;
  Multicast<> OnPlayerExitTrigger;

  static void describe(engine::TypeDescriber<CustomerQueuHandler>& d);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace Generic
