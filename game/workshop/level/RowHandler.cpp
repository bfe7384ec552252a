/*
 * Ties each shopper's index in the row to the standing point of the same index. AddNewCustomer
 * assigns a point at once, while RemoveCustomer only closes the gap in the list, so UpdateRow must
 * follow it for the others to move up.
 */
#include "game/workshop/level/RowHandler.h"

#include <algorithm>

#include "game/workshop/level/Customer.h"

namespace workshop {

void RowHandler::AddNewCustomer(Customer& c) {
  customers.emplace_back(&c);
  const std::size_t place = customers.size() - 1;
  // A shopper added to a full row is still held, but with an empty point.
  c.point = place < points.size() ? points[place] : engine::Ref<engine::Transform>();
}

void RowHandler::UpdateRow() {
  for (std::size_t i = 0; i < customers.size(); ++i)
    if (Customer* c = customers[i].get())
      c->point = i < points.size() ? points[i] : engine::Ref<engine::Transform>();
}

void RowHandler::RemoveCustomer(Customer& c) {
  std::erase_if(customers, [&c](const engine::Ref<Customer>& held) { return held.get() == &c; });
}

void RowHandler::describe(engine::TypeDescriber<RowHandler>& d) {
  d.field("points", &RowHandler::points)
      .field("customers", &RowHandler::customers)
      .field("isUnloked", &RowHandler::isUnloked)
      .field("exits", &RowHandler::exits)
      .method("UpdateRow", &RowHandler::UpdateRow);
}

WOOLWOOD_COMPONENT(RowHandler)

}  // namespace workshop
