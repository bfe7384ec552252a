/*
 * Loads the game scene into a world and plays one harvest from start to finish by advancing time
 * and placing the player. The long waits use durations read from the components themselves, so the
 * test follows the scene's settings. The steps build on one another: the pine must be grown before
 * the player arrives, and the heap is visited only after the fall.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "game/harvest/TreeAreaController.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/player/StackController.h"
#include "game/rooms/SubRoomAreaManager.h"
#include "game/startup/GameManager.h"

// The game scene's lumber yard played through once: the pine grows, the player walks into the yard,
// cuts, the tree falls and its logs are carried away.
namespace Generic {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = WOOLWOOD_SOURCE_ASSETS;

class TreeRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::setCurrent(store);
    store->setInt("initTutorial", 1);  // after the first-run introduction
    // The source has to be set before loadSceneNow, which is given only the scene's name.
    world.setSceneSource(&loader);
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("GamePlay", error)) << error;
  }
  void TearDown() override { engine::PreferenceStore::setCurrent(nullptr); }
  void runFor(double seconds) {
    // The tiny margin absorbs rounding in the summed steps; without it a clock just short of the
    // end would cost one extra step.
    const double end = world.time().time() + seconds - 1e-9;
    while (world.time().time() < end) world.step(engine::Time::kHeadlessStep);
  }
  template <class T>
  T& component(const char* path) {
    engine::GameObject* found = world.find(path);
    T* wanted = found ? found->getComponent<T>() : nullptr;
    if (!wanted) throw std::runtime_error(std::string("no component on ") + path);
    return *wanted;
  }

  std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
  // Members are destroyed in reverse order, so the world goes before the loader it was given a
  // pointer to.
  engine::SceneLoader loader{kAssets};
  engine::World world;
};

TEST_F(TreeRoom, APlayerCutsTheGrownPineAndCarriesAwayItsLogs) {
  TreeAreaController& area = component<TreeAreaController>("treeArea/Unlock/TreeHarvest");
  SubRoomAreaManager& pine = component<SubRoomAreaManager>("treeArea/Unlock/Sub_tree_1");
  MainCharacterCotroller& player = *GameManager::Instance()->player_main;
  EXPECT_FALSE(area.getAreaActive()->activeSelf());

  runFor(0.5);  // the site is restored and the pine starts growing
  // A growth time of zero would let the next wait pass without growing anything.
  ASSERT_GT(pine.itemGrowthTime, 0.0f);
  runFor(pine.itemGrowthTime);
  ASSERT_EQ(pine.subRoom.get(), &area) << "the sub-room found its area";
  ASSERT_TRUE(pine.isGrowthComplete);
  ASSERT_EQ(area.randomReadyToHarvest_SubRoom, &pine) << "the only grown tree";
  ASSERT_TRUE(area.getAreaActive()->activeSelf());

  player.transform().setPosition(area.transform().position() + engine::Vec3(0, 0, -1.6f));
  runFor(0.2);
  EXPECT_FALSE(player.playerMovement) << "led to the tree";
  // One wait covers the three phases in order, walk, cut and fall, with 0.2 s to spare for the
  // frames between them.
  runFor(TreeAreaController::kWalkSeconds + pine.itemHarvestTime + TreeAreaController::kFallSeconds + 0.2);
  engine::GameObject& heap = *pine.harvestStackObject;
  EXPECT_TRUE(player.playerMovement);
  EXPECT_TRUE(heap.activeSelf()) << "the felled pine left its logs";
  EXPECT_TRUE(area.tutorialObj->activeSelf());
  ASSERT_EQ(heap.getComponent<PickUpObject>()->pickup_item_list.size(), 4u);

  player.transform().setPosition(heap.transform().position());
  runFor(0.3);
  // The count of four matches the heap's, so no log is lost or doubled on the way.
  EXPECT_EQ(player.stackController->itemType_list, std::vector<Holding_item>(4, Holding_item::tree_log));
  EXPECT_FALSE(heap.activeSelf());
}

}  // namespace
}  // namespace Generic
