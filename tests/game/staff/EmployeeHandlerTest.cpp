// The staff generator: purchases, placements, and the restore of the saved staff at game start.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/game/staff/StaffSite.h"

namespace Generic {
namespace {

using test::StaffSite;

TEST(EmployeeHandler, APlacedWorkerIsVacantEmptyHandedAndWalksToItsDestination) {
  StaffSite s;
  // This overload takes a record and hands back the worker it placed. The purchase tests go
  // through the overload taking a room name, where the saved count and its limit come into play.
  Worker* worker = s.handler->GenerateWorker(s.record(StaffSite::kTreeWorker));
  ASSERT_NE(worker, nullptr);
  engine::GameObject& object = worker->gameObject();
  EXPECT_EQ(object.transform().parent(), &s.handler->transform()) << "placed under the generator";
  EXPECT_NEAR(glm::distance(object.transform().position(), StaffSite::kWorkerSpawn), 0.0f, 1e-4f);
  // The worker is a copy of a template, so its references must point at the copy's own components.
  // One still pointing at the template would steer or load the wrong object.
  EXPECT_EQ(worker->agent.get(), object.getComponent<engine::NavAgent>()) << "its own agent";
  EXPECT_EQ(worker->stackController.get(), object.getComponent<StackController>()) << "its own stack";
  EXPECT_EQ(worker->workerState, WorkerState::vacant);
  EXPECT_EQ(worker->workerCurrentState.currentStat, Player_stat::normal);
  EXPECT_EQ(worker->workerCurrentState.currentHoldingItem, Holding_item::none);
  ASSERT_EQ(worker->workerCurrentState.holdingItemDetails.size(), 1u);
  engine::GameObject* hand = worker->workerCurrentState.holdingItemDetails[0].itemObject.get();
  ASSERT_NE(hand, nullptr);
  EXPECT_NE(hand, s.axe) << "the copy's own axe";
  EXPECT_FALSE(hand->activeSelf()) << "hand objects hidden";
  EXPECT_EQ(worker->roomType, Room_name::treeArea);
  EXPECT_EQ(worker->roomManger.get(), s.treeRoom) << "from the room records";
  EXPECT_EQ(worker->defaultDestination.get(), s.rest);
  EXPECT_EQ(worker->currentDestination.get(), s.rest);
  EXPECT_EQ(worker->getTag(), "Worker");
  EXPECT_EQ(worker->getStackController(), worker->stackController.get());
  EXPECT_EQ(s.spawnEvents[StaffSite::kTreeWorker], 1);
  ASSERT_EQ(s.handler->workers.size(), 1u);
  EXPECT_EQ(s.handler->workers[0].get(), worker);

  // The rest point lies 3 units from the spawn point, and four seconds leave time to walk there.
  // The game manager's restore also falls due in this span, but with no count saved it adds
  // nobody.
  s.site.stepSeconds(4.0);
  EXPECT_LT(glm::distance(object.transform().position(), StaffSite::kTreeRest), 0.3f) << "walked there";

  Worker* sheepWorker = s.handler->GenerateWorker(s.record(StaffSite::kSheepWorker));
  ASSERT_NE(sheepWorker, nullptr);
  EXPECT_EQ(sheepWorker->roomManger.get(), nullptr) << "its room record names no manager";
}

TEST(EmployeeHandler, WorkerPurchasesPlaceOnceThenRaiseCapacityAndCount) {
  StaffSite s;
  // The start sequence has to finish first, so that the restore finds no saved count and the
  // capacities below come from purchases alone.
  s.startGame();
  s.handler->GenerateWorker(Room_name::treeArea);
  ASSERT_EQ(s.handler->workers.size(), 1u);
  Worker& worker = *s.handler->workers[0];
  EXPECT_EQ(s.capacity(worker), StaffSite::kBaseCapacity);
  // The first purchase placed the worker at capacity 2. Each of these two adds one, giving 4 and a
  // saved count of 3, because placements and raises share one count.
  s.handler->GenerateWorker(Room_name::treeArea);
  s.handler->GenerateWorker(Room_name::treeArea);
  EXPECT_EQ(s.handler->workers.size(), 1u) << "one worker per room";
  EXPECT_EQ(s.capacity(worker), StaffSite::kBaseCapacity + 2);
  EXPECT_EQ(engine::PreferenceStore::current().getInt("WorkertreeArea_employee"), 3);
  s.handler->GenerateWorker(Room_name::treeArea);  // past maxSpawnCount 3
  EXPECT_EQ(s.capacity(worker), StaffSite::kBaseCapacity + 2) << "an upgrade keeps to the limit too";
  EXPECT_EQ(engine::PreferenceStore::current().getInt("WorkertreeArea_employee"), 3);
  EXPECT_EQ(s.spawnEvents[StaffSite::kTreeWorker], 1) << "the spawn event follows placements only";

  // A room without a record must leave the preferences untouched as well, hence the check that no
  // key was written.
  s.handler->GenerateWorker(Room_name::metalArea);  // no record for that room
  EXPECT_EQ(s.handler->workers.size(), 1u);
  EXPECT_FALSE(engine::PreferenceStore::current().hasKey("WorkermetalArea_employee"));
}

TEST(EmployeeHandler, CashierPurchasesPlaceOneEachUpToTheLimit) {
  StaffSite s;
  s.startGame();
  // Five purchases against a limit of 3: the last two must place nobody, raise no spawn event and
  // leave the saved count at 3.
  for (int i = 0; i < 5; ++i) s.handler->GenerateCashier();
  const std::vector<Cashier*> cashiers = s.cashiers();
  ASSERT_EQ(cashiers.size(), 3u) << "maxSpawnCount 3";
  EXPECT_EQ(s.spawnEvents[StaffSite::kCashier], 3);
  EXPECT_EQ(engine::PreferenceStore::current().getInt("ChashiertreeArea_employee"), 3);
  for (Cashier* cashier : cashiers) {
    const engine::Transform& placed = cashier->transform();
    EXPECT_NEAR(glm::distance(placed.position(), StaffSite::kCashierSpawn), 0.0f, 1e-4f);
    EXPECT_NEAR(placed.eulerAngles().y, 90.0f, 1e-3f) << "the spawn point's rotation";
  }
  EXPECT_TRUE(s.handler->workers.empty()) << "cashiers are not workers";
}

TEST(EmployeeHandler, MissingTemplatesAreNamedAndPlaceNothing) {
  StaffSite s;
  s.handler->worker = nullptr;
  s.handler->cashier = nullptr;
  // The capture has to exist before the calls whose messages it is to hold.
  engine::LogCapture log;
  EXPECT_EQ(s.handler->GenerateWorker(s.record(StaffSite::kTreeWorker)), nullptr);
  EXPECT_EQ(s.handler->GenerateCashier(s.record(StaffSite::kCashier)), nullptr);
  EXPECT_TRUE(log.contains("EmployeeHandler on 'Staff': no worker template to copy"));
  EXPECT_TRUE(log.contains("EmployeeHandler on 'Staff': no cashier template to copy"));
  // One counter per record, all still zero: a placement that fails must not announce a spawn.
  EXPECT_EQ(s.spawnEvents, (std::vector<int>{0, 0, 0}));
}

// The game manager starts the restore 0.9 s into the scene (after the rooms); the frame step is
// 1/60 s, so the checks below keep a few frames from every due time.
constexpr double kRestoreStart = 0.9;

TEST(Restore, NothingSavedEndsAtOnceAndPlacesNobody) {
  StaffSite s;
  // Started by hand, ahead of the game manager's own restore. A routine that met a wait would
  // still be running when the next line asks, so this shows that an empty save reaches none.
  const engine::RoutineHandle restore = s.handler->startRoutine(s.handler->GenerateWithDelay());
  EXPECT_FALSE(s.handler->isRoutineRunning(restore)) << "no count, no wait";
  s.startGame();
  EXPECT_TRUE(s.handler->workers.empty());
  EXPECT_TRUE(s.cashiers().empty());
  // Placed staff become children of the generator, so this also catches an object that was copied
  // but never listed.
  EXPECT_EQ(s.handler->transform().childCount(), 0u);
  EXPECT_EQ(s.spawnEvents, (std::vector<int>{0, 0, 0}));
}

// A saved count of 2 stands for one placement and one raise. The worker is due at 0.9 s with
// capacity 2, and the raise to 3 follows one second after that.
TEST(Restore, ASavedWorkerComesBackAtOnceAndItsUpgradeASecondLater) {
  StaffSite s;
  s.saveCount(StaffSite::kTreeWorker, 2);
  s.site.stepSeconds(kRestoreStart - 0.05);
  EXPECT_TRUE(s.handler->workers.empty()) << "not before the rooms are restored";
  s.site.stepSeconds(0.1);
  ASSERT_EQ(s.handler->workers.size(), 1u) << "placed when the restore starts";
  Worker& worker = *s.handler->workers[0];
  EXPECT_EQ(s.capacity(worker), StaffSite::kBaseCapacity);
  // The steps now add up to 1.8 s, which is 0.9 s after the restore began, so the raise is not yet
  // due.
  s.site.stepSeconds(0.85);
  EXPECT_EQ(s.capacity(worker), StaffSite::kBaseCapacity);
  s.site.stepSeconds(0.1);
  EXPECT_EQ(s.capacity(worker), StaffSite::kBaseCapacity + 1) << "raised a second later";
  // Three more seconds would expose a restore that kept raising beyond the saved count.
  s.site.stepSeconds(3.0);
  EXPECT_EQ(s.capacity(worker), StaffSite::kBaseCapacity + 1);
  EXPECT_EQ(s.handler->workers.size(), 1u);
  EXPECT_EQ(s.spawnEvents[StaffSite::kTreeWorker], 1);
  EXPECT_EQ(s.record(StaffSite::kTreeWorker).CurrentSpawnCount(), 2) << "counts are only read";
}

// The checks fall at 0.95, 1.95 and 2.95 s, each just after another cashier is due. The last three
// seconds show that the restore stops at the saved count.
TEST(Restore, SavedCashiersComeBackOneASecond) {
  StaffSite s;
  s.saveCount(StaffSite::kCashier, 3);
  s.site.stepSeconds(kRestoreStart + 0.05);
  EXPECT_EQ(s.cashiers().size(), 1u);
  s.site.stepSeconds(1.0);
  EXPECT_EQ(s.cashiers().size(), 2u);
  s.site.stepSeconds(1.0);
  EXPECT_EQ(s.cashiers().size(), 3u);
  s.site.stepSeconds(3.0);
  EXPECT_EQ(s.cashiers().size(), 3u);
  EXPECT_EQ(s.spawnEvents[StaffSite::kCashier], 3) << "each placed cashier reaches the counter";
  EXPECT_EQ(s.record(StaffSite::kCashier).CurrentSpawnCount(), 3);
}

// Purchases made while the restore runs are carried out at once and not replayed by it: the site
// ends as the counts say, with one worker per room.
TEST(Restore, PurchasesWhileItRunsEndAsTheCountsSay) {
  struct Case {
    const char* name;
    int savedCashiers, savedTreeWorker;
    int buyTreeWorker, buyCashiers;  // bought right after the restore began
    int workers, capacity, cashiers;
  };
  // A worker's capacity should end at the base plus its final count less one. One saved and one
  // bought make 2, so capacity 3; two saved and one bought make 3, so capacity 4. A first hire on
  // a saved 0 gives count 1 and stays at 2, which fails if the restore replays the purchase.
  const Case cases[] = {
      // The tree worker waits behind two cashier steps: its upgrade finds no worker to raise yet.
      {"upgrade before its worker is back", 2, 1, 1, 0, 1, StaffSite::kBaseCapacity + 1, 2},
      {"first hire of a room saved at 0", 1, 0, 1, 0, 1, StaffSite::kBaseCapacity, 1},
      {"upgrades while it raises", 0, 2, 1, 0, 1, StaffSite::kBaseCapacity + 2, 0},
      {"a cashier bought while cashiers come back", 2, 0, 0, 1, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StaffSite s;
    // Both counts are saved before the swap because record() looks up by position. Afterwards
    // kCashier would reach the tree worker's record and kTreeWorker the cashier's.
    s.saveCount(StaffSite::kCashier, c.savedCashiers);
    s.saveCount(StaffSite::kTreeWorker, c.savedTreeWorker);
    // The cashier record first, so the tree worker comes back last.
    std::swap(s.handler->employeeData.employees[0], s.handler->employeeData.employees[1]);
    // At 0.95 s the restore has done its first step and, where more staff or raises are saved, is
    // waiting to do the next. The purchases below land in that gap.
    s.site.stepSeconds(kRestoreStart + 0.05);
    for (int i = 0; i < c.buyTreeWorker; ++i) s.handler->GenerateWorker(Room_name::treeArea);
    for (int i = 0; i < c.buyCashiers; ++i) s.handler->GenerateCashier();
    s.site.stepSeconds(6.0);
    ASSERT_EQ(static_cast<int>(s.handler->workers.size()), c.workers);
    // Without a worker there is nothing to index, and the capacity of 0 in that case is only a
    // filler.
    if (c.workers > 0) {
      EXPECT_EQ(s.capacity(*s.handler->workers[0]), c.capacity);
    }
    EXPECT_EQ(static_cast<int>(s.cashiers().size()), c.cashiers);
    // Read by key and not through record(), whose positions no longer match the constants after
    // the swap.
    EXPECT_EQ(engine::PreferenceStore::current().getInt("WorkertreeArea_employee"),
              c.savedTreeWorker + c.buyTreeWorker);
  }
}

// A damaged count must neither place staff without end nor let more be bought than a room takes.
TEST(Restore, ASavedCountOutsideTheLimitIsBroughtIntoRangeWithOneWarning) {
  struct Case {
    const char* name;
    int record, saved;  // the tree worker's and the cashier's limit is 3
    int kept, cashiers, workers;
  };
  // The limit is 3, so 987654321 comes down to 3 and three cashiers return, while -7 comes up to 0
  // and nobody does.
  const Case cases[] = {
      {"cashiers past the limit", StaffSite::kCashier, 987654321, 3, 3, 0},
      {"a negative worker count", StaffSite::kTreeWorker, -7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the site so that it also catches a warning given while the site is built or
    // the count is saved.
    engine::LogCapture log;
    StaffSite s;
    s.saveCount(c.record, c.saved);
    // At one cashier a second, ten seconds are enough for a restore that ignored the limit to
    // place well over three.
    s.site.stepSeconds(kRestoreStart + 10.0);
    EXPECT_EQ(s.record(c.record).CurrentSpawnCount(), c.kept) << "saved in range";
    EXPECT_EQ(static_cast<int>(s.cashiers().size()), c.cashiers);
    EXPECT_EQ(static_cast<int>(s.handler->workers.size()), c.workers);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    // The warning has to name the preference key, so that the damaged entry can be found.
    EXPECT_TRUE(log.contains(s.record(c.record).CountKey()));
  }
  // After the repair a room still takes one worker and its limit of raises.
  StaffSite s;
  s.saveCount(StaffSite::kTreeWorker, -7);
  s.site.stepSeconds(kRestoreStart + 1.0);
  // Counting from 0, the first purchase places the worker, the next two raise it to capacity 4,
  // and the other three are refused. Had the count stayed at -7, all six would have fitted under
  // the limit of 3.
  for (int i = 0; i < 6; ++i) s.handler->GenerateWorker(Room_name::treeArea);
  ASSERT_EQ(s.handler->workers.size(), 1u);
  EXPECT_EQ(s.capacity(*s.handler->workers[0]), StaffSite::kBaseCapacity + 2);
  EXPECT_EQ(s.record(StaffSite::kTreeWorker).CurrentSpawnCount(), 3);
}

}  // namespace
}  // namespace Generic
