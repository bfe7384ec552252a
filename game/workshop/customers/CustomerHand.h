#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// A customer's pile of carried items: each item added flies to the holder, one unit above the
// last, and the pile is laid out again once it lands.
class CustomerHand : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> currentObejcts;
  engine::Ref<engine::Transform> iteamHolder;
  engine::Ref<engine::Transform> stackingTrans;
  int items_holding = 0;

  void AddItem(engine::Transform& item);
  void arenge();

  static void describe(engine::TypeDescriber<CustomerHand>& d);

 private:
  engine::Routine fly(engine::Ref<engine::Transform> item, engine::Vec3 to);
};

}  // namespace workshop
