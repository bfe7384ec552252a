#include "game/customers/CustomerLogic.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "game/customers/Customer_Controller.h"
#include "game/startup/GameData.h"
#include "game/startup/GameManager.h"

namespace Generic {

void CustomerLogic::SpawnCustomer() {
  if (isSpawn) return;  // the running routine fills the free places
  startRoutine(StartSpawnCustomer());
}

engine::Routine CustomerLogic::StartSpawnCustomer() {
  isSpawn = true;
  while (currentActiveCustomer < maximumActiveCustomer) {
    ++currentActiveCustomer;
    co_await engine::WaitForSeconds{customerSpawnInterval};
    GameManager* manager = GameManager::Instance();
    GameData* data = manager ? manager->data_holder.get() : nullptr;
    Customer_data* wish = data ? data->RetunRandomUnlockedItem() : nullptr;
    if (!wish) {
      // Nothing on sale yet: give the place back and try again after the next wait.
      --currentActiveCustomer;
      continue;
    }
    if (!createCustomer(*wish)) {
      --currentActiveCustomer;
      break;
    }
  }
  isSpawn = false;
}

bool CustomerLogic::createCustomer(Customer_data& data) {
  Customer_Controller* original = customer_prefab.get();
  if (!original) {
    engine::Log::error("CustomerLogic on '" + gameObject().name() + "': no customer template to copy");
    return false;
  }
  engine::GameObject& copy = world().instantiate(original->gameObject(), &transform());
  if (auto* agent = copy.getComponent<engine::NavAgent>()) agent->setEnabled(false);
  if (!customer_spawn_points.empty()) {
    const int pick = world().random().range(0, static_cast<int>(customer_spawn_points.size()));
    if (engine::Transform* point = customer_spawn_points[static_cast<std::size_t>(pick)].get())
      copy.transform().setPosition(point->position());
  }
  if (auto* customer = copy.getComponent<Customer_Controller>())
    customer->SpawnRandomCustomerAndSetProperties(data);
  return true;
}

void CustomerLogic::DestroyCustromer(engine::GameObject& customer) {
  world().destroy(customer);
  --currentActiveCustomer;
  if (!isSpawn) SpawnCustomer();
}

void CustomerLogic::describe(engine::TypeDescriber<CustomerLogic>& d) {
  d.field("customer_spawn_points", &CustomerLogic::customer_spawn_points)
      .field("customer_prefab", &CustomerLogic::customer_prefab)
      .field("maximumActiveCustomer", &CustomerLogic::maximumActiveCustomer)
      .field("currentActiveCustomer", &CustomerLogic::currentActiveCustomer)
      .field("customerSpawnInterval", &CustomerLogic::customerSpawnInterval)
      .field("isSpawn", &CustomerLogic::isSpawn)
      .method("SpawnCustomer", &CustomerLogic::SpawnCustomer)
      .routine("StartSpawnCustomer", &CustomerLogic::StartSpawnCustomer);
}

WOOLWOOD_COMPONENT(CustomerLogic)

}  // namespace Generic
