#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BackGroundMusic.h"
#include "tests/game/support/GamePlayScene.h"

// The game scene's settings button and music switch, tapped as a finger would.
namespace Generic {
namespace {

class SettingsInTheScene : public test::GamePlayScene {
 protected:
  void SetUp() override {
    GamePlayScene::SetUp();
    run(0.5);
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
