#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// Where customers leave the workshop: a customer entering its trigger volume is removed. Anything
// else that wanders in (the character, a thrown bundle, a carried item) is left alone.
class EndPoint : public engine::Behaviour {
 public:
  static void describe(engine::TypeDescriber<EndPoint>&) {}

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace workshop
