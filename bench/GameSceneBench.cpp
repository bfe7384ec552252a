// Cost of a steady frame of the real game scene on a save where the whole site is bought: every
// room, sub-room and shelf open, every staff purchase made, the guided first loop finished. The
// player stands still; staff and customers play. Reported per frame: the time (the benchmark's own
// figure), heap allocations, and the scene's objects and customers.
//
// The customer limit of the scene is overridden by the benchmark's argument (0 keeps the scene's
// own). The "after 3 hours" case plays three hours of game time without anyone collecting the cash
// before it measures.
//
// The workshop has a benchmark of its own, a first visit measured the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/StandardSystems.h"
#include "game/customers/CustomerLogic.h"
#include "game/customers/Customer_Controller.h"
#include "game/guidance/TutorialController.h"
#include "game/rooms/ShopUnlockController.h"
#include "game/staff/EmployeeHandler.h"
#include "game/staff/Worker.h"
#include "game/startup/GameData.h"
#include "game/startup/GameManager.h"
#include "game/workshop/customers/NpcMovement.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Generic::GameManager;

constexpr int kFrames = 18000;  // five minutes of game time

constexpr double kFrame = engine::Time::kHeadlessStep;
constexpr double kWorkshopWarmUp = 300.0;  // game seconds

// Every key a player who has bought everything has saved, read from the scene's own records.
std::shared_ptr<engine::MemoryPreferenceStore> fullSiteSave(engine::SceneLoader& loader) {
  auto store = std::make_shared<engine::MemoryPreferenceStore>();
  engine::PreferenceStore::setCurrent(store);
  engine::World scratch;
  scratch.setSceneSource(&loader);
  std::string error;
  if (!scratch.loadSceneNow("GamePlay", error)) throw std::runtime_error(error);
  GameManager* manager = scratch.findObjectOfType<GameManager>(true);
  if (!manager || !manager->data_holder || !manager->shopUnlockController || !manager->employeeHandler)
    throw std::runtime_error("the game scene has no manager with its data, shelves and staff");

  auto save = std::make_shared<engine::MemoryPreferenceStore>();
  save->setInt("firstPlay", 0);
  save->setInt("initTutorial", 1);
  save->setString(Generic::TutorialController::kFinishedKey, Generic::TutorialController::kFinishedValue);
  for (const Generic::RoomData& room : manager->data_holder->RoomDatas) {
    const std::string roomKey(Generic::enumName(room.roomName));
    save->setInt(roomKey, 0);
    for (std::size_t n = 0; n < room.subRoomData.size(); ++n)
      save->setInt(
          roomKey + std::string(Generic::enumName(room.subRoomData[n].SubRoomName)) + std::to_string(n), 0);
  }
  for (const Generic::Customer_data& goods : manager->data_holder->CustomerDatas)
    save->setInt(Generic::enumName(goods.itemType), 1);
  const auto& shelves = manager->shopUnlockController->shopData;
  for (const Generic::ShopUnlockData& shelf : shelves) save->setInt(shelf.LockKey(), 0);
  save->setInt(Generic::ShopUnlockController::kIndexKey, static_cast<int>(shelves.size()));
  for (const Generic::Employees& staff : manager->employeeHandler->employeeData.employees)
    save->setInt(staff.CountKey(), staff.maxSpawnCount);
  engine::PreferenceStore::setCurrent(nullptr);
  return save;
}

int customerCount(const engine::World& world) {
  return static_cast<int>(world.findObjectsOfType<Generic::Customer_Controller>().size());
}

// Log lines are built as in the game, then dropped (writing them out is not the frame's cost); the
// save is the process-wide store while the benchmark runs.
class BenchmarkGround {
 public:
  explicit BenchmarkGround(std::shared_ptr<engine::PreferenceStore> save)
      : previousSink_(engine::Log::setSink([](engine::LogLevel, std::string_view) {})) {
    engine::PreferenceStore::setCurrent(std::move(save));
  }
  ~BenchmarkGround() {
    engine::PreferenceStore::setCurrent(nullptr);
    engine::Log::setSink(std::move(previousSink_));
  }
  BenchmarkGround(const BenchmarkGround&) = delete;
  BenchmarkGround& operator=(const BenchmarkGround&) = delete;

 private:
  engine::Log::Sink previousSink_;
};

// The measured frames, in a function of their own so that an instruction counter can be told to
// count them alone (valgrind --tool=callgrind --toggle-collect='*measureSteadyFrames*'), leaving
// out the scene's loading and the warm-up. Returns the frames that allocated nothing at all.
[[gnu::noinline]] long measureSteadyFrames(benchmark::State& state, engine::World& world) {
  long quietFrames = 0;
  for (auto _ : state) {
    const long before = testsupport::allocationCount();
    world.step(kFrame);
    quietFrames += testsupport::allocationCount() == before ? 1 : 0;
  }
  return quietFrames;
}

// Measures the steady frames and reports their allocations (with their stacks when traced), the
// share of frames that allocated nothing and the scene's size.
void measureAndCount(benchmark::State& state, engine::World& world) {
  const long allocationsBefore = testsupport::allocationCount();
  testsupport::startAllocationTrace();
  const long quietFrames = measureSteadyFrames(state, world);
  testsupport::stopAllocationTrace();
  const long allocations = testsupport::allocationCount() - allocationsBefore;

  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["quiet_frames_%"] = 100.0 * static_cast<double>(quietFrames) / static_cast<double>(kFrames);
  state.counters["objects"] = static_cast<double>(world.objectCount());
}

// Loads one of the game's scenes into `world` with the game's systems; a scene that does not load
// ends the benchmark with its error.
bool loadMeasuredScene(engine::World& world, engine::SceneLoader& loader, const char* name,
                       benchmark::State& state) {
  engine::installStandardSystems(world);
  world.setSceneSource(&loader);
  std::string error;
  if (world.loadSceneNow(name, error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

// range(0): the customer limit (0: the scene's own); range(1): game seconds played before measuring.
void BM_GameSceneFrame(benchmark::State& state) {
  engine::SceneLoader loader{std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)};
  BenchmarkGround ground(fullSiteSave(loader));
  engine::Random::global().seed(7);
  {
    engine::World world;
    if (!loadMeasuredScene(world, loader, "GamePlay", state)) return;
    auto* spawner = world.findObjectOfType<Generic::CustomerLogic>(true);
    if (!spawner) {
      state.SkipWithError("the game scene has no customer spawner");
      return;
    }
    // A raised limit comes with a spawn interval shortened in proportion, so that the shop really
    // fills up to it: at the scene's own pace a visit ends about as often as a customer arrives.
    if (state.range(0) > 0) {
      const int sceneLimit = spawner->maximumActiveCustomer;
      spawner->maximumActiveCustomer = static_cast<int>(state.range(0));
      spawner->customerSpawnInterval *= static_cast<float>(sceneLimit) / spawner->maximumActiveCustomer;
    }
    const int limit = spawner->maximumActiveCustomer;
    // Long enough for the staff to be back and every customer place to have been filled once.
    const double warmUp =
        std::max<double>(static_cast<double>(state.range(1)), 120.0 + limit * spawner->customerSpawnInterval);
    for (double t = 0; t < warmUp; t += kFrame) world.step(kFrame);

    measureAndCount(state, world);
    state.counters["customers"] = customerCount(world);
    state.counters["limit"] = limit;
    state.counters["workers"] = static_cast<double>(world.findObjectsOfType<Generic::Worker>().size());
  }
}

constexpr int kThreeHours = 3 * 60 * 60;  // seconds

// The workshop on a first visit: nothing bought, the player standing still at the start while the
// customers come in and queue at the shelves. Warmed up for five minutes of game time.
void BM_WorkshopFrame(benchmark::State& state) {
  engine::SceneLoader loader{std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)};
  BenchmarkGround ground(std::make_shared<engine::MemoryPreferenceStore>());
  engine::Random::global().seed(7);
  {
    engine::World world;
    if (!loadMeasuredScene(world, loader, "Workshop", state)) return;
    for (double t = 0; t < kWorkshopWarmUp; t += kFrame) world.step(kFrame);
    measureAndCount(state, world);
    state.counters["customers"] =
        static_cast<double>(world.findObjectsOfType<workshop::NpcMovement>().size());
  }
}

}  // namespace

BENCHMARK(BM_GameSceneFrame)
    ->ArgNames({"limit", "played_s"})
    ->Args({0, 0})
    ->Args({16, 0})
    ->Args({64, 0})
    ->Args({256, 0})
    ->Args({0, kThreeHours})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_WorkshopFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
