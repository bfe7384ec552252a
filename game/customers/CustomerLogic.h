#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/customers/Customer_Controller.h"

namespace Generic {

struct Customer_data;

// The customer spawner: keeps up to maximumActiveCustomer customers in the shop. A place is taken
// when a customer's spawn wait begins and given back when the customer is removed, so customers
// in the shop plus the one about to appear never exceed the bound. While no goods kind is available
// the place is given back and the spawner tries again after the next wait.
//
// A customer who has left is not destroyed but put away, out of sight under the spawner, at the end
// of the frame it left in, and comes back as the next new customer: a visit makes no new objects
// once the shop has seen as many customers at once as it will.
class CustomerLogic : public engine::Behaviour {
 public:
  // Where new customers appear; the first entry is also where paid customers walk out.
  std::vector<engine::Ref<engine::Transform>> customer_spawn_points;
  engine::Ref<Customer_Controller> customer_prefab;  // the template cloned for each customer
  int maximumActiveCustomer = 3;
  int currentActiveCustomer = 0;  // alive plus the one waiting to appear
  float customerSpawnInterval = 2.0f;
  bool isSpawn = false;  // the spawning routine runs

  // Starts filling the free places, unless the spawning routine already runs.
  void SpawnCustomer();
  engine::Routine StartSpawnCustomer();
  // Removes a customer that has left and makes room for the next one.
  void DestroyCustromer(engine::GameObject& customer);

  static void describe(engine::TypeDescriber<CustomerLogic>& d);

 protected:
  // Puts away the customers who left in this frame; paused while nobody leaves.
  void lateUpdate() override;

 private:
  // Brings back a customer put away (or clones the template) at a random spawn point and gives it
  // `data`'s wish; false without a template.
  bool createCustomer(Customer_data& data);
  // A customer put away earlier, ready to come back as a new one; null when there is none.
  Customer_Controller* takeParked(const Customer_Controller& original);

  std::vector<engine::Ref<Customer_Controller>> leaving_;  // put away at the end of this frame
  std::vector<engine::Ref<Customer_Controller>> parked_;
};

}  // namespace Generic
