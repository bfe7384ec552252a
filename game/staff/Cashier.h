#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// The cashier character placed by the staff generator at the cash counter. It does nothing by
// itself: its record's spawn event tells the counter that it is staffed.
class Cashier : public engine::Behaviour {
 public:
  void Init() {}

  static void describe(engine::TypeDescriber<Cashier>& d);
};

}  // namespace Generic
