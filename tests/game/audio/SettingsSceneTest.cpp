#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiRect.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BackGroundMusic.h"

// The game scene's settings button and music switch, tapped as a finger would.
namespace Generic {
namespace {

const std::filesystem::path kAssets = WOOLWOOD_SOURCE_ASSETS;

class SettingsInTheScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::setCurrent(store);
    store->setInt("initTutorial", 1);
    world.setSceneSource(&loader);
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("GamePlay", error)) << error;
    run(0.5);
  }
  void TearDown() override { engine::PreferenceStore::setCurrent(nullptr); }
  void run(double seconds) {
    const double end = world.time().time() + seconds - 1e-9;
    while (world.time().time() < end) world.step(engine::Time::kHeadlessStep);
  }
  void tap(const char* path) {
    engine::GameObject* target = world.find(path);
    ASSERT_NE(target, nullptr) << path;
    const engine::Vec2 point = target->getComponent<engine::UiRect>()->screenRect().center();
    engine::Input::of(world).pointerDown(0, point);
    world.step(engine::Time::kHeadlessStep);
    engine::Input::of(world).pointerUp(0, point);
    world.step(engine::Time::kHeadlessStep);
    run(0.3);
  }
  bool shown(const char* path) {
    engine::GameObject* found = world.find(path);
    return found && found->activeSelf();
  }

  std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
  engine::SceneLoader loader{kAssets};
  engine::World world;
};

TEST_F(SettingsInTheScene, TheButtonOpensThePanelAndTheMusicSwitchStopsTheMusic) {
  BackGroundMusic* music = AudioManager::Instance()->BgMusic.get();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->backgroundMusic);
  EXPECT_TRUE(music->backgroundMusic->isPlaying());
  EXPECT_EQ(store->getInt("Music", -1), 0) << "the panel's default was saved";
  EXPECT_FALSE(shown("Canvas/Settings/Panel"));

  tap("Canvas/Settings/SettingButton");
  ASSERT_TRUE(shown("Canvas/Settings/Panel"));
  EXPECT_TRUE(shown("Canvas/Settings/SettingButton/Open"));
  EXPECT_FALSE(shown("Canvas/Settings/SettingButton/Closed"));
  run(0.3);  // the panel grows in

  tap("Canvas/Settings/Panel/Music");
  EXPECT_EQ(store->getInt("Music", -1), 1);
  EXPECT_FALSE(music->backgroundMusic->isPlaying());
  EXPECT_TRUE(shown("Canvas/Settings/Panel/Music/Off"));
  EXPECT_FALSE(shown("Canvas/Settings/Panel/Music/On"));

  tap("Canvas/Settings/SettingButton");
  EXPECT_FALSE(shown("Canvas/Settings/Panel"));
}

}  // namespace
}  // namespace Generic
