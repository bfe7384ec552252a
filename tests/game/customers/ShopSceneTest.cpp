// The shop as the game scene lays it out: every goods kind has a shelf with customer stands beside
// it and a hand display on the customer, the hired cashier staffs the counter, and a customer's
// whole visit (shelf, counter, serving zone, cash table) works on the scene's own floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/view/ModelLook.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/customers/CustomerLogic.h"
#include "game/customers/Customer_Controller.h"
#include "game/rooms/StoreSectionArea.h"
#include "game/sales/CashCounterController.h"
#include "game/sales/CurrencyController.h"
#include "game/staff/EmployeeHandler.h"
#include "game/startup/GameManager.h"

namespace Generic {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = WOOLWOOD_SOURCE_ASSETS;

class ShopScene : public ::testing::Test {
 protected:
  // The saved values have to be in place before the scene loads, because its objects read them
  // while starting. The managers are looked up after 0.2 s of frames, and a null pointer here
  // stops the test before its body uses it.
  void SetUp() override {
    // Customers' wishes and stands are drawn from the game's one random source: the same draws
    // whatever ran before in this process.
    engine::Random::global().seed(5489u);
    // An in-memory store keeps the test apart from a real save; TearDown clears the global pointer
    // again so the next test starts without it.
    engine::PreferenceStore::setCurrent(store);
    store->setInt("initTutorial", 1);
    store->setInt("cashBoxCollected", 1);
    // The chair shelf is open and full; chairs are on sale once the lumber yard opens at start.
    store->setInt("ChairShelfShop", 0);
    store->setInt("ShopUnlockController", 1);
    // The key joins "StoreArea" with the goods kind's name and holds the number of chairs on the
    // shelf, which the purchase test reads back.
    store->setInt("StoreAreafurniture_chair", 4);
    world.setSceneSource(&loader);
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("GamePlay", error)) << error;
    run(0.2);
    manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    counter = manager->cashCounter.get();
    spawner = manager->customer_Logic.get();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(spawner, nullptr);
  }
  void TearDown() override { engine::PreferenceStore::setCurrent(nullptr); }
  void run(double seconds) {
    // The small allowance absorbs rounding in the summed frame times, which could otherwise leave
    // the clock a hair short of the end and cost one extra frame.
    const double end = world.time().time() + seconds - 1e-9;
    while (world.time().time() < end) world.step(engine::Time::kHeadlessStep);
  }
  template <class F>
  bool runUntil(F done, double seconds) {
    const double end = world.time().time() + seconds;
    // The condition is tested before the clock, so one that already holds returns without a step,
    // and one that comes true on the last frame still counts.
    while (!done()) {
      if (world.time().time() >= end) return false;
      world.step(engine::Time::kHeadlessStep);
    }
    return true;
  }
  void placePlayer(engine::Vec3 at) { manager->player_main->transform().setPosition(at); }

  std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
  // Declared before the world, which is given the loader's address, so that the world is destroyed
  // first.
  engine::SceneLoader loader{kAssets};
  engine::World world;
  GameManager* manager = nullptr;
  CashCounterController* counter = nullptr;
  CustomerLogic* spawner = nullptr;
};

TEST_F(ShopScene, EveryGoodsKindHasAShelfStandsBesideItAndAHandDisplayOnTheCustomer) {
  GameData& data = *manager->data_holder;
  ASSERT_FALSE(data.CustomerDatas.empty());
  ASSERT_TRUE(spawner->customer_prefab);
  const auto& hands = spawner->customer_prefab->current_itemholding_stat.holdingItemDetails;
  auto shows = [&](Holding_item kind) {
    return std::any_of(hands.begin(), hands.end(), [&](const HoldingItemDetails& entry) {
      return entry.itemType == kind && entry.itemObject;
    });
  };
  EXPECT_TRUE(shows(Holding_item::Box));
  for (const Customer_data& goods : data.CustomerDatas) {
    const std::string kind(enumName(goods.itemType));
    EXPECT_TRUE(shows(goods.itemType)) << kind;
    const auto section = std::find_if(data.storeSectionAreas.begin(), data.storeSectionAreas.end(),
                                      [&](const auto& s) { return s && s->itemType == goods.itemType; });
    ASSERT_NE(section, data.storeSectionAreas.end()) << kind;
    ASSERT_FALSE(goods.destinationPoints.empty()) << kind;
    for (const auto& stand : goods.destinationPoints) {
      ASSERT_TRUE(stand) << kind;
      // Height is left out, so a shelf origin above the floor does not matter. With z alone
      // differing by 1.2, for instance, the distance is 1.2 and lies within the 1.5 limit.
      const engine::Vec3 gap = stand->position() - (*section)->transform().position();
      EXPECT_LT(glm::length(engine::Vec2(gap.x, gap.z)), 1.5f)
          << kind << " stand " << stand->gameObject().name();
    }
  }
}

TEST_F(ShopScene, TheCashierRecordsSpawnEventStaffsTheCounter) {
  EmployeeHandler& staff = *manager->employeeHandler;
  const auto cashier = std::find_if(staff.employeeData.employees.begin(), staff.employeeData.employees.end(),
                                    [](const Employees& e) { return e.empType == EmployeeType::Chashier; });
  ASSERT_NE(cashier, staff.employeeData.employees.end());
  EXPECT_FALSE(counter->cashierEnabled);
  // Fired by hand, so the test covers the link from the cashier's record to the counter without
  // going through a hire.
  cashier->onSpawnEvent.invoke();
  EXPECT_TRUE(counter->cashierEnabled);
}

TEST_F(ShopScene, ACustomerBuysAChairIsServedFromTheZoneAndThePlayerCollectsAtTheTable) {
  placePlayer({-6, 0, 4});
  ASSERT_TRUE(runUntil([&] { return !counter->customerList.empty(); }, 30))
      << "a customer reaches the counter";
  // One chair leaves the saved stock per customer: with one in the queue, 4 - 1 = 3. This assumes
  // that nobody else is carrying a chair to the counter at that moment, which the fixed seed keeps
  // repeatable.
  EXPECT_EQ(store->getInt("StoreAreafurniture_chair"), 4 - static_cast<int>(counter->customerList.size()));
  EXPECT_TRUE(counter->tutorialObj->activeSelf());

  placePlayer(counter->queueHandler->transform().position());
  ASSERT_TRUE(runUntil([&] { return counter->isCustomerAnim_ongoing; }, 0.2)) << "served from the zone";
  ASSERT_TRUE(runUntil([&] { return counter->currentIndex >= 5; }, 3.6)) << "the notes land on the pile";
  // Read before the player moves to the table, because collecting sets it to zero.
  const IdleCurrency sales = counter->cashAvailable;
  EXPECT_TRUE(sales > IdleCurrency()) << "nothing collected from the zone";

  const IdleCurrency before = CurrencyController::Instance()->Currency();
  placePlayer(counter->cash_Pos->position() + engine::Vec3(-0.9f, 0, 0));
  run(0.1);
  EXPECT_EQ(CurrencyController::Instance()->Currency(), before + sales);
  EXPECT_EQ(counter->cashAvailable, IdleCurrency());
}

const engine::ModelLook* modelIn(const engine::GameObject& object) {
  if (const auto* look = object.getComponent<engine::ModelLook>()) return look;
  for (const engine::Transform* child : object.transform().children())
    if (const engine::ModelLook* look = modelIn(child->gameObject())) return look;
  return nullptr;
}

// A new customer is dressed in every look and holds every hand object once as it is made, so that
// its visits only switch them: each look's copy and each hand object has its model parts already,
// one look is shown, and that look's animation starts from the beginning as on a fresh copy.
TEST_F(ShopScene, ANewCustomerHasEveryLookAndHandObjectBuiltAndShowsOneLookFromTheStart) {
  ASSERT_TRUE(runUntil([&] { return !world.findObjectsOfType<Customer_Controller>().empty(); }, 60));
  Customer_Controller& customer = *world.findObjectsOfType<Customer_Controller>().front();
  const std::size_t looks = customer.customerPrefabsList.size();
  ASSERT_GT(looks, 1u);
  std::size_t copies = 0, shown = 0;
  for (const engine::Transform* child : customer.transform().children()) {
    const engine::GameObject& object = child->gameObject();
    if (!object.getComponent<engine::Animator>()) continue;
    ++copies;
    SCOPED_TRACE(object.name());
    const engine::ModelLook* model = modelIn(object);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->part(0), nullptr) << "its parts are built";
    if (object.activeSelf()) {
      ++shown;
      EXPECT_EQ(object.getComponent<engine::Animator>(), customer.anim.get());
    }
  }
  EXPECT_EQ(copies, looks);
  EXPECT_EQ(shown, 1u);
  ASSERT_TRUE(customer.anim);
  EXPECT_EQ(customer.anim->stateName(), "Idle");
  EXPECT_EQ(customer.anim->getInteger("anim_val"), 0);
  for (const HoldingItemDetails& hand : customer.current_itemholding_stat.holdingItemDetails) {
    ASSERT_TRUE(hand.itemObject);
    SCOPED_TRACE(hand.itemObject->name());
    EXPECT_FALSE(hand.itemObject->activeSelf());
    const engine::ModelLook* model = modelIn(*hand.itemObject);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->part(0), nullptr) << "its parts are built";
  }
}

}  // namespace
}  // namespace Generic
