#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/level/Customer.h"

namespace workshop {

// One display row of idle shoppers: its standing points, filled in order.
class RowHandler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> points;
  std::vector<engine::Ref<Customer>> customers;
  bool isUnloked = true;                              // nothing reads it
  std::vector<engine::Ref<engine::Transform>> exits;  // nothing reads them

  // Takes the shopper in at the next standing point.
  void AddNewCustomer(Customer& c);
  // Gives shopper i standing point i again.
  void UpdateRow();
  bool isFreeSpace() const { return customers.size() < points.size(); }
  void RemoveCustomer(Customer& c);

  static void describe(engine::TypeDescriber<RowHandler>& d);
};

}  // namespace workshop
