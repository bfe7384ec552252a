#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// An empty component a customer look may carry; it has no fields and no behaviour.
class Controller : public engine::Behaviour {
 public:
  static void describe(engine::TypeDescriber<Controller>& /*d*/) {}
};

}  // namespace Generic
