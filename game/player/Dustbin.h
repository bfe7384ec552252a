#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// The bin: a character walking into its trigger volume throws its whole stack away. Nothing is
// refunded or counted.
class Dustbin : public engine::Behaviour {
 public:
  static void describe(engine::TypeDescriber<Dustbin>&) {}

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace Generic
