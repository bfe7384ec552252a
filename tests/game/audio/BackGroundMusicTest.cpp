/*
 * Tests the background music component from its first step through switch changes, forced stops
 * and a change of track. The component reads the "Music" key, makes a looping AudioSource from a
 * sound table row and starts or stops it by the saved value, where 0 or no key means play and 1
 * means silence.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/audio/BackGroundMusic.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

using test::GameSite;
using EAudio = AudioData::EAudio;

class Music : public ::testing::Test {
 protected:
  // The rows must be in the table before the first step, when the component looks up its clip. The
  // test steps the site itself, so it can still prepare more beforehand.
  void SetUp() override {
    site.soundTable->AudioDatas.push_back({EAudio::BackgroundMusic_default, "music"});
    site.soundTable->AudioDatas.push_back({EAudio::SFX_SwingLoop, "step"});
    music = site.world.createObject("Music").addComponent<BackGroundMusic>();
  }
  GameSite site;
  BackGroundMusic* music = nullptr;
};

TEST(MusicFirstRun, MakesALoopingPlayerAndFollowsTheMusicKey) {
  struct Case {
    int stored;  // -1: missing
    bool playing;
  };
  for (const Case& c : {Case{-1, true}, Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.stored);
    GameSite fresh;
    fresh.soundTable->AudioDatas.push_back({EAudio::BackgroundMusic_default, "music"});
    // Saved before the component exists, so its first read already sees the value.
    if (c.stored >= 0) engine::PreferenceStore::current().setInt("Music", c.stored);
    BackGroundMusic* player = fresh.world.createObject("Music").addComponent<BackGroundMusic>();
    fresh.step();
    ASSERT_TRUE(player->backgroundMusic) << "the music player always exists";
    EXPECT_TRUE(player->backgroundMusic->loop);
    EXPECT_EQ(player->backgroundMusic->clip, "music");
    EXPECT_EQ(player->backgroundMusic->isPlaying(), c.playing);
  }
}

TEST_F(Music, AnUnknownSwitchValueChangesNothingAndForceStopIgnoresTheSwitch) {
  site.step();
  // 7 is neither on nor off, so a stopped player stays stopped and a playing one keeps playing.
  engine::PreferenceStore::current().setInt("Music", 7);
  music->backgroundMusic->stop();
  music->Start_StopBgMusic();
  EXPECT_FALSE(music->backgroundMusic->isPlaying());
  music->backgroundMusic->play();
  music->StopBgMusic();
  EXPECT_TRUE(music->backgroundMusic->isPlaying()) << "StopBgMusic acts only while the switch is on";
  music->ForceStopBGMusic();
  EXPECT_FALSE(music->backgroundMusic->isPlaying());
}

TEST_F(Music, ChangingTheMusicRemovesTheOldPlayer) {
  site.step();
  // A Ref turns false once its object is destroyed, which shows that the old player was removed
  // and not merely stopped.
  engine::Ref<engine::GameObject> old = &music->backgroundMusic->gameObject();
  music->ChangeBGMusic(EAudio::SFX_SwingLoop, 0.9f);
  site.step();
  EXPECT_FALSE(old);
  ASSERT_TRUE(music->backgroundMusic);
  EXPECT_EQ(music->backgroundMusic->clip, "step");
  EXPECT_TRUE(music->backgroundMusic->isPlaying());
  EXPECT_FLOAT_EQ(music->backgroundMusic->volume, music->_volume) << "restarted at the player's volume";

  // After this change there is no player left, so the two calls that follow have to cope with an
  // empty reference.
  music->ChangeBGMusic(EAudio::SFX_TaskComplete, 0.9f);
  EXPECT_FALSE(music->backgroundMusic) << "no table row: no music, and nothing to fail on";
  music->Start_StopBgMusic();
  music->ForceStopBGMusic();
}

}  // namespace
}  // namespace Generic
