#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// The counter's volume: a customer ready to pay that walks in starts paying.
class TransictionComplete : public engine::Behaviour {
 public:
  static void describe(engine::TypeDescriber<TransictionComplete>&) {}

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace workshop
