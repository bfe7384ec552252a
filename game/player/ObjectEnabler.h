#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// Every frame switches `currentObj` from whether `checkObj` is active in the hierarchy: on while
// it is inactive, or, with inViceVersa, on while it is active.
class ObjectEnabler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> checkObj;
  engine::Ref<engine::GameObject> currentObj;
  bool inViceVersa = false;

  static void describe(engine::TypeDescriber<ObjectEnabler>& d);

 protected:
  void update() override;
};

}  // namespace Generic
