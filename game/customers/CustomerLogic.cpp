/*
 * Keeps up to maximumActiveCustomer customers in play by spawning them one at a time, with a wait
 * before each. The spawn routine counts a place, waits, picks an unlocked item and has a customer
 * made for it, reusing a parked one before copying the template. A leaving customer frees its
 * place at once but is put away and parked only in lateUpdate, and its departure restarts the
 * routine if that has ended. isSpawn keeps a second routine from starting beside the first.
 */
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
    // The place is taken before the wait, so the count includes a customer still to appear. With a
    // maximum of 3 and 1 active, the loop counts 2, waits, spawns, counts 3, waits, spawns and
    // ends.
    ++currentActiveCustomer;
    co_await engine::WaitForSeconds{customerSpawnInterval};
    // Looked up after each wait, so the choice reflects what is unlocked when the customer
    // appears.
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
      // Without a template another try would fail too, so the routine ends; a later SpawnCustomer
      // call can start it again.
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
  Customer_Controller* parked = takeParked(*original);
  engine::GameObject& copy =
      parked ? parked->gameObject() : world().instantiate(original->gameObject(), &transform());
  if (!parked)
    if (auto* customer = copy.getComponent<Customer_Controller>()) customer->WearEveryLookOnce();
  // Switched off before the position is set below.
  if (auto* agent = copy.getComponent<engine::NavAgent>()) agent->setEnabled(false);
  if (!customer_spawn_points.empty()) {
    // The pick is used directly as an index, so the upper bound must be exclusive: 3 points give 0
    // to 2.
    const int pick = world().random().range(0, static_cast<int>(customer_spawn_points.size()));
    if (engine::Transform* point = customer_spawn_points[static_cast<std::size_t>(pick)].get())
      copy.transform().setPosition(point->position());
  }
  if (auto* customer = copy.getComponent<Customer_Controller>())
    customer->SpawnRandomCustomerAndSetProperties(data);
  return true;
}

Customer_Controller* CustomerLogic::takeParked(const Customer_Controller& original) {
  // Takes the most recently parked first and drops references whose customer no longer exists.
  while (!parked_.empty()) {
    Customer_Controller* customer = parked_.back().get();
    parked_.pop_back();
    if (!customer) continue;
    customer->ComeBackAsNew(original);
    return customer;
  }
  return nullptr;
}

void CustomerLogic::DestroyCustromer(engine::GameObject& customer) {
  // Like a destruction, the putting away waits for the end of the frame.
  if (auto* leaving = customer.getComponent<Customer_Controller>()) {
    leaving_.emplace_back(leaving);
    resumeUpdates();
  } else {
    world().destroy(customer);
  }
  // Each call gives back one place, so call it once per departure. A running routine sees the
  // lower count at its next loop check.
  --currentActiveCustomer;
  if (!isSpawn) SpawnCustomer();
}

void CustomerLogic::lateUpdate() {
  for (const engine::Ref<Customer_Controller>& leaving : leaving_) {
    Customer_Controller* customer = leaving.get();
    // Skips a customer that is gone or already inactive, so it isn't parked here.
    if (!customer || !customer->gameObject().activeSelf()) continue;
    customer->PutAway();
    parked_.push_back(leaving);
  }
  leaving_.clear();
  // Updates stay paused until the next departure resumes them.
  pauseUpdates();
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
