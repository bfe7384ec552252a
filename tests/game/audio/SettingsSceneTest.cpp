/*
 * Taps the settings panel of the game scene and checks that the saved switches, the panel's
 * objects and the audio sources agree. The fixture lets the scene run for half a second before a
 * test begins, and each tap is aimed at the centre of an object's rectangle on screen. The derived
 * fixture stores its switch before the scene is set up, so its test meets loops that were silent
 * from the start. For both switches a stored 0 means on and 1 means off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BackGroundMusic.h"
#include "game/audio/LoopSFXController.h"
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
  // Press and release get a frame each, so the scene sees two separate changes of the pointer, and
  // the 0.3 seconds after them let the reaction play out. A failed ASSERT_NE leaves only tap()
  // itself; the calling test goes on.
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
  // Reads the object's own flag, not those of its parents. A path that finds nothing counts as not
  // shown.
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
  // The fallback of -1 is neither state of the switch, so a 0 here must come from a stored value.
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

// A game whose effects were switched off in an earlier run: every looping sound of the scene, asked
// for by its owner, stays silent until the switch is turned on again.
class EffectsOffSinceTheLastRun : public SettingsInTheScene {
 protected:
  void SetUp() override {
    // The switch has to be stored before the base SetUp starts the scene, or the loops would begin
    // with effects on.
    store->setInt("SFX", 1);
    SettingsInTheScene::SetUp();
  }
};

TEST_F(EffectsOffSinceTheLastRun, LoopingSoundsStaySilentUntilEffectsAreSwitchedOn) {
  std::vector<LoopSFXController*> loops;
  for (LoopSFXController* loop : world.findObjectsOfType<LoopSFXController>(true))
    if (loop->audioSource) loops.push_back(loop);
  ASSERT_GE(loops.size(), 8u) << "the scene's chopping, falling and machine sounds";
  for (LoopSFXController* loop : loops) {
    SCOPED_TRACE(loop->gameObject().name());
    EXPECT_FALSE(loop->audioSource->enabled()) << "switched off from the start";
    // Asked for while effects are off: nothing may sound now or in the next second, but the
    // looping ones must start once the switch is on.
    loop->Play_sound();
    EXPECT_FALSE(loop->audioSource->isPlaying());
  }
  run(1.0);
  for (LoopSFXController* loop : loops) EXPECT_FALSE(loop->audioSource->isPlaying());

  tap("Canvas/Settings/SettingButton");
  run(0.3);
  tap("Canvas/Settings/Panel/Sfx");
  ASSERT_EQ(store->getInt("SFX", -1), 0);
  int resumed = 0;
  for (LoopSFXController* loop : loops) {
    SCOPED_TRACE(loop->gameObject().name());
    EXPECT_TRUE(loop->audioSource->enabled());
    // Sounds of rooms still locked cannot play: their objects are switched off with the room.
    if (!loop->gameObject().activeInHierarchy()) continue;
    EXPECT_EQ(loop->audioSource->isPlaying(), loop->loop) << "a loop asked for meanwhile starts now";
    if (loop->loop) ++resumed;
  }
  EXPECT_GE(resumed, 2) << "the open tree room's chopping and the saw bench at least";
}

}  // namespace
}  // namespace Generic
