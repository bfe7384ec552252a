// The whole site bought and staffed, a cashier serving, and nobody collecting the cash: the scene
// stays the same size however long it runs, and walking to the table at last pays every sale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/StandardSystems.h"
#include "game/currency/IdleCurrency.h"
#include "game/sales/CashCounterController.h"
#include "game/startup/GameManager.h"

namespace Generic {
namespace {

// A save with every room, sub-room and shelf bought, the tutorial done, two purchases of workers
// for every room and a cashier.
std::shared_ptr<engine::MemoryPreferenceStore> fullSiteSave() {
  auto save = std::make_shared<engine::MemoryPreferenceStore>();
  const std::pair<const char*, const char*> rooms[] = {{"treeArea", "Sub_tree"},
                                                       {"sheepArea", "Sub_sheep"},
                                                       {"metalArea", "Sub_metal"},
                                                       {"stoneArea", "Sub_Stone"}};
  const std::pair<const char*, const char*> shelves[] = {
      {"ChairShelf", "furniture_chair"}, {"TableShelf", "furniture_table"}, {"ShirtShelf", "cloth_tshirt"},
      {"SocksShelf", "cloth_socks"},     {"NailsShelf", "metal_nails"},     {"PipeShelf", "metal_pipe"},
      {"TilesShelf", "stone_tiles"},     {"IdolShelf", "stone_idol"}};
  for (const char* key : {"initTutorial", "cashBoxCollected"}) save->setInt(key, 1);
  save->setInt("firstPlay", 0);
  save->setInt("tutorialCurrentIndex", 99);
  save->setString("tutorial", "123");
  save->setInt("ShopUnlockController", 8);
  save->setInt("cashCounterTutorial", 0);
  for (const auto& [room, sub] : rooms) {
    save->setInt(room, 0);
    for (int n = 0; n < 2; ++n)
      save->setInt(std::string(room) + sub + "_" + std::to_string(n + 1) + std::to_string(n), 0);
    save->setInt(std::string("Worker") + room + "_employee", 2);
  }
  save->setInt("ChashiertreeArea_employee", 1);
  for (const auto& [shelf, goods] : shelves) {
    save->setInt(std::string(shelf) + "Shop", 0);
    save->setInt(std::string("StoreArea") + goods, 3);
    save->setInt(goods, 1);
  }
  return save;
}

struct HourFigures {
  std::vector<std::size_t> objectsByMinute;
  double sales = 0;      // every sale the counter counted
  double collected = 0;  // what walking to the table put in the wallet
  std::size_t notesOnTable = 0;
  std::size_t pileCapacity = 0;
};

HourFigures playUncollected(double minutes) {
  HourFigures figures;
  auto save = fullSiteSave();
  engine::PreferenceStore::setCurrent(save);
  engine::Random::global().seed(11);
  engine::Log::setEnabled(false);
  engine::SceneLoader loader{std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)};
  {
    engine::World world;
    world.setSceneSource(&loader);
    engine::installStandardSystems(world);
    std::string error;
    EXPECT_TRUE(world.loadSceneNow("GamePlay", error)) << error;
    CashCounterController* counter = GameManager::Instance()->cashCounter.get();
    double lastSales = 0;
    const int frames = static_cast<int>(minutes * 60 * 60);
    for (int frame = 1; frame <= frames; ++frame) {
      world.step(engine::Time::kHeadlessStep);
      const double now = counter->cashAvailable.RealValue();
      if (now > lastSales) figures.sales += now - lastSales;
      lastSales = now;
      if (frame % 3600 == 0) figures.objectsByMinute.push_back(world.objectCount());
    }
    figures.notesOnTable = counter->cashHolder->childCount();
    figures.pileCapacity = static_cast<std::size_t>(counter->PileCapacity());
    const double before = IdleCurrency::GetIdleCurrency("money").RealValue();
    engine::Transform& player = GameManager::Instance()->player_main->transform();
    player.setPosition(counter->cash_Pos->position());
    world.step(engine::Time::kHeadlessStep);
    world.step(engine::Time::kHeadlessStep);
    figures.collected = IdleCurrency::GetIdleCurrency("money").RealValue() - before;
  }
  engine::Log::setEnabled(true);
  engine::PreferenceStore::setCurrent(nullptr);
  return figures;
}

void expectFlatAndPaid(const HourFigures& f) {
  ASSERT_GE(f.objectsByMinute.size(), 8u);
  // The site fills up over its first five minutes or so (staff placed, every customer place taken);
  // the early figures are taken after that.
  const auto early = std::max_element(f.objectsByMinute.begin() + 4, f.objectsByMinute.begin() + 7);
  const auto late = std::max_element(f.objectsByMinute.end() - 3, f.objectsByMinute.end());
  std::printf("objects by minute:");
  for (std::size_t count : f.objectsByMinute) std::printf(" %zu", count);
  std::printf("\nsales %.0f, collected %.0f, notes on the table %zu\n", f.sales, f.collected, f.notesOnTable);
  EXPECT_GT(f.sales, 0.0) << "the cashier served";
  EXPECT_LE(f.notesOnTable, f.pileCapacity) << "the pile is capped";
  // Customers come and go, so the count wavers; it must not grow with the uncollected sales.
  EXPECT_LE(*late, *early + 40) << "the scene keeps its size";
  EXPECT_NEAR(f.collected, f.sales, 1e-6 * f.sales) << "collecting pays every sale";
}

TEST(UncollectedSales, TenMinutesWithACashierAndNobodyCollecting) { expectFlatAndPaid(playUncollected(10)); }

// The hour-long run; a soak kept out of the default test run (--gtest_also_run_disabled_tests).
TEST(UncollectedSales, DISABLED_AnHourWithACashierAndNobodyCollecting) {
  expectFlatAndPaid(playUncollected(60));
}

}  // namespace
}  // namespace Generic
