/*
 * Loads the Workshop scene on an in-memory save and carries the player round it by setting
 * positions directly: log pile, saw, the saw's output, table shelf, counter. After each stop the
 * world runs for a few seconds so that goods can change hands, and the counts are printed. The
 * stops depend on each other, since each one works with what the stop before it produced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "game/workshop/containers/DropMachine.h"
#include "game/workshop/containers/MachineStack.h"
#include "game/workshop/containers/ProductStacks.h"
#include "game/workshop/containers/Stack.h"
#include "game/workshop/level/LevelMangement.h"
#include "game/workshop/money/CashCounter.h"
#include "game/workshop/player/PlayerContainerItem.h"

namespace workshop {
namespace {

class WorkshopScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::setCurrent(store);
    world.setSceneSource(&loader);
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("Workshop", error)) << error;
  }
  // Runs before the fixture's members are destroyed, so the current store is cleared while the
  // world still exists.
  void TearDown() override { engine::PreferenceStore::setCurrent(nullptr); }
  void run(double seconds) {
    // The 1e-9 keeps rounding in the summed frame times from adding a frame beyond the time asked
    // for.
    const double end = world.time().time() + seconds - 1e-9;
    while (world.time().time() < end) world.step(engine::Time::kHeadlessStep);
  }
  // Throws where a test would use ASSERT, because ASSERT needs a function that returns void;
  // GoogleTest reports the exception as a failure of the test.
  engine::GameObject& object(const char* path) {
    engine::GameObject* found = world.find(path);
    if (!found) throw std::runtime_error(std::string("no ") + path);
    return *found;
  }
  template <class T>
  T& component(const char* path) {
    T* found = object(path).getComponent<T>();
    if (!found) throw std::runtime_error(std::string("no component on ") + path);
    return *found;
  }
  void placePlayer(engine::Vec3 at) { object("Player").transform().setPosition(at); }
  engine::Vec3 behind(const char* path, float dz) {
    return object(path).transform().position() + engine::Vec3(0, 0, dz);
  }

  std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
  // Declared before the world, which is given its address in SetUp, so the world is destroyed
  // first.
  engine::SceneLoader loader{std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)};
  engine::World world;
};

TEST_F(WorkshopScene, Probe) {
  // These references are fetched once and used to the end, which holds because no scene is loaded
  // after SetUp.
  auto& hands = component<PlayerContainerItem>("Player");
  auto& pile = component<Stack>("LogPile");
  auto& saw = component<DropMachine>("SawBench");
  auto& out = component<MachineStack>("SawBench/Output");
  auto& shelf = component<ProductStacks>("TableShelf1");
  run(0.1);
  placePlayer(object("LogPile").transform().position() + engine::Vec3(0, 0, 0));
  run(2);
  std::printf("hands %d pile %d\n", hands.CurrentItemsInHand, pile.CurrentNumberOfitems);
  placePlayer(object("SawBench").transform().position() + engine::Vec3(1.0f, 0, 0.0f));
  run(6);
  std::printf("hands %d saw %d out %d\n", hands.CurrentItemsInHand, saw.CurrentNumberOfItemsHere,
              out.CurrentNumberOfitems);
  run(10);
  std::printf("hands %d saw %d out %d\n", hands.CurrentItemsInHand, saw.CurrentNumberOfItemsHere,
              out.CurrentNumberOfitems);
  // Multiplying by (1, 0, 1) drops the slot's height: a slot at (2, 1.5, 3) puts the player at
  // (1.6, 0, 3).
  placePlayer(object("SawBench/Output/W2").transform().position() * engine::Vec3(1, 0, 1) +
              engine::Vec3(-0.4f, 0, 0));
  run(3);
  std::printf("hands %d type %d out %d\n", hands.CurrentItemsInHand, (int)hands.typeOfMaterial,
              out.CurrentNumberOfitems);
  placePlayer(object("TableShelf1").transform().position() + engine::Vec3(0, 0, -1.0f));
  run(3);
  std::printf("hands %d shelf %d total %d\n", hands.CurrentItemsInHand, shelf.CurrentNumberOfitems,
              shelf.totalItems);
  // The player stays at the shelf while the game runs on, so that the shelf's count and the
  // counter's bundles can be compared afterwards.
  run(20);
  std::printf("shelf %d total %d bundles %zu\n", shelf.CurrentNumberOfitems, shelf.totalItems,
              component<money::CashCounter>("Counter").CashBundels.size());
  placePlayer(object("Counter").transform().position() + engine::Vec3(0, 0, -1.0f));
  run(2);
  std::printf("balance %d\n", LevelMangement::instance->BankBalance);
}

}  // namespace
}  // namespace workshop
