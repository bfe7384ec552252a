#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiText.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/player/StackController.h"
#include "game/rooms/RoomManger.h"
#include "game/sales/CurrencyController.h"
#include "game/startup/GameManager.h"

// The game scene played from a recorded finger on the stick: walk to the log heap, on to the bin,
// to the starter cash box and onto the sheep meadow's pad, then stand there until it is bought.
namespace Generic {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = WOOLWOOD_SOURCE_ASSETS;
const fs::path kRecording = kAssets.parent_path() / "tests" / "game" / "replays" / "FirstVisit.jsonl";

class FirstVisit : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::setCurrent(store);
    // The visit is played after the first-run introduction, which would otherwise hold the character.
    store->setInt("initTutorial", 1);
    world.setSceneSource(&loader);
    std::string error;
    // The input model exists before the first frame, so the recording's frames line up.
    auto replay = engine::InputReplay::load(kRecording, error);
    ASSERT_TRUE(replay) << error;
    engine::Input::of(world).replayFrom(std::move(replay));
    ASSERT_TRUE(world.loadSceneNow("GamePlay", error)) << error;
  }
  void TearDown() override { engine::PreferenceStore::setCurrent(nullptr); }
  void runUntil(double seconds) {
    while (world.time().time() < seconds - 1e-9) world.step(engine::Time::kHeadlessStep);
  }
  engine::GameObject& object(const char* path) {
    engine::GameObject* found = world.find(path);
    if (!found) {
      ADD_FAILURE() << "no " << path;
      throw std::runtime_error(path);
    }
    return *found;
  }

  std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
  engine::SceneLoader loader{kAssets};
  engine::World world;
};

TEST_F(FirstVisit, EndsWithTheBoxsCashLessThePadsPrice) {
  MainCharacterCotroller* player = GameManager::Instance()->player_main.get();
  ASSERT_NE(player, nullptr);
  StackController& stack = *player->stackController;
  engine::GameObject& heap = object("LogPickUp");

  // Frame 21 puts the finger on the stick; about 1.3 s later the player is in the heap.
  runUntil(1.9);
  EXPECT_FALSE(heap.activeSelf()) << "every log taken, the heap switched itself off";
  EXPECT_EQ(stack.itemType_list, std::vector<Holding_item>(4, Holding_item::tree_log));
  EXPECT_EQ(stack.spawnObjects.size(), 4u);
  EXPECT_EQ(player->anim->getInteger("anim_val"), 3) << "walking with the carrying animation";

  runUntil(2.6);
  EXPECT_TRUE(stack.itemType_list.empty()) << "thrown in the bin";
  EXPECT_EQ(player->anim->getInteger("anim_val"), 1);

  runUntil(4.6);
  EXPECT_EQ(store->getString("money"), "0.11-4") << "the cash box paid 1,100";
  EXPECT_EQ(store->getInt("cashBoxCollected"), 1);

  runUntil(10);
  // 120 paying steps of the countdown: the sum is 500 up to the last bits of a double.
  const std::optional<IdleCurrency> money = IdleCurrency::ParseDashString(store->getString("money"));
  ASSERT_TRUE(money) << store->getString("money");
  EXPECT_NEAR(money->RealValue(), 600, 1e-9);
  EXPECT_EQ(store->getString("sheepAreacurrency"), "0-0");
  RoomManger& meadow = *object("sheepArea").getComponent<RoomManger>();
  EXPECT_EQ(meadow.unlockCanvas->currencyText->text, "0");
  EXPECT_EQ(store->getInt("sheepArea"), 0) << "the meadow is bought and saved at once";
  EXPECT_FALSE(meadow.lockObj->activeSelf()) << "its fence and pad are gone";
  EXPECT_TRUE(meadow.unlockObj->activeSelf());
  EXPECT_EQ(store->getInt("tutorialCurrentIndex"), 3) << "the logs, bin and cash box steps are done";
  EXPECT_TRUE(object("Sections/ChairShelf/Lock").activeSelf()) << "the cash box opened the first shelf's pad";
  EXPECT_EQ(object("Canvas/MoneyPanel/MoneyLabel").getComponent<engine::UiText>()->text, "600");
  EXPECT_EQ(player->anim->getInteger("anim_val"), 0) << "the finger was lifted on the pad";
  const engine::Vec3 at = player->transform().position();
  EXPECT_NEAR(at.x, 3, 0.6);
  EXPECT_NEAR(at.z, -3.5, 0.6);
}

}  // namespace
}  // namespace Generic
