/*
 * Checks sound and haptic playback through the site's audio manager, and AudioPlayer directly.
 * Most tests share a fixture that plugs a Switches component into the manager; they ask for a
 * sound, then read the site's logs of sounds and pulses, the returned AudioSource and the number
 * of players still out. The timing tests step the site by amounts worked out from clip lengths in
 * the library, so they hold whatever those lengths are. The last test uses a bare world to follow
 * which manager holds the instance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClipLibrary.h"
#include "game/audio/AudioPlayer.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

using test::GameSite;
using EAudio = AudioData::EAudio;

// The settings panel's switches, as a test sets them.
class Switches : public engine::Behaviour, public ISettingStatus {
 public:
  // For effects and haptics 0 means on and 1 means off, so the defaults leave both on.
  int sfx = 0, music = 0, haptic = 0;
  int SfxStatus() const override { return sfx; }
  int MusicStatus() const override { return music; }
  int HapticStatus() const override { return haptic; }
};

class SoundManager : public ::testing::Test {
 protected:
  void SetUp() override {
    switches = site.world.createObject("Settings").addComponent<Switches>();
    site.audio->setting = switches;
  }
  // Skipping inactive players is what lets a test see that one was put away, since its object may
  // still exist for reuse. The search covers root objects, so a player parented under another
  // object would not be counted.
  long players() {
    long count = 0;
    for (engine::GameObject* root : site.world.roots())
      if (root->name() == "AudioPlayer" && root->activeSelf() && !root->destroyRequested()) ++count;
    return count;
  }
  GameSite site;
  Switches* switches = nullptr;
};

TEST_F(SoundManager, EffectsAndPulsesFollowTheirSwitches) {
  struct Case {
    int sfx, haptic;
    std::size_t sounds, pulses;
  };
  // The two switches must act independently: {1, 0, 0, 1} turns effects off and still expects the
  // pulse from the same PlaySFX call.
  const Case cases[] = {{0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("sfx " + std::to_string(c.sfx) + " haptic " + std::to_string(c.haptic));
    switches->sfx = c.sfx;
    switches->haptic = c.haptic;
    // The logs keep growing across the cases, so each case compares sizes before and after its own
    // call.
    const std::size_t soundsBefore = site.sounds().size();
    const std::size_t pulsesBefore = site.haptics().size();
    site.audio->PlaySFX(EAudio::SFX_cashCollection, engine::HapticKind::Success);
    EXPECT_EQ(site.sounds().size() - soundsBefore, c.sounds);
    EXPECT_EQ(site.haptics().size() - pulsesBefore, c.pulses);
    // With haptics off, the last entry would be left over from an earlier case, so it is checked
    // when this case added one.
    if (c.pulses == 1) {
      EXPECT_EQ(site.haptics().back(), engine::HapticKind::Success);
    }
  }
}

TEST_F(SoundManager, TheFirstRowOfAnIdentifierPlaysAndMissingOnesPlayNothing) {
  // Two rows share SFX_AreaUnlock, so the log must show "coin" and not "pop". SFX_TaskComplete has
  // no row at all.
  site.soundTable->AudioDatas = {
      {EAudio::SFX_AreaUnlock, "coin"}, {EAudio::SFX_AreaUnlock, "pop"}, {EAudio::SFX_ButtonClick, ""}};
  engine::AudioSource* played =
      site.audio->Play(EAudio::SFX_AreaUnlock, 0.7f, AudioManager::AudioType::Sound);
  ASSERT_NE(played, nullptr);
  EXPECT_FLOAT_EQ(played->volume, 0.7f);
  EXPECT_EQ(site.sounds(), std::vector<std::string>{"coin"});

  EXPECT_EQ(site.audio->Play(EAudio::SFX_TaskComplete, 1, AudioManager::AudioType::Sound), nullptr);
  EXPECT_EQ(site.audio->Play(EAudio::SFX_ButtonClick, 1, AudioManager::AudioType::Sound), nullptr);
  // The button handler adds no sound here but still gives its Selection pulse. Comparing the whole
  // haptic log also shows that the Play calls above gave none.
  site.audio->OnButton_Play();
  EXPECT_EQ(site.sounds().size(), 1u);
  EXPECT_EQ(site.haptics(), std::vector<engine::HapticKind>{engine::HapticKind::Selection});
  // The calls that returned null must not leave a player object behind either.
  EXPECT_EQ(players(), 1) << "one player object per sound played";
}

TEST_F(SoundManager, TheMusicSwitchGatesOneShotsButNotTheMusicPlayer) {
  site.soundTable->AudioDatas = {{EAudio::BackgroundMusic_default, "music"}};
  switches->music = 1;
  // The overload without the bool obeys the music switch; the one with it, called next, starts a
  // looping source although music is off.
  EXPECT_EQ(site.audio->Play(EAudio::BackgroundMusic_default, 0.5f, AudioManager::AudioType::Music), nullptr);
  engine::AudioSource* music =
      site.audio->Play(EAudio::BackgroundMusic_default, 0.5f, true, AudioManager::AudioType::Music);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  switches->sfx = 1;
  // The same overload does refuse when the type is Sound and effects are off, so the type argument
  // decides, not the clip.
  EXPECT_EQ(site.audio->Play(EAudio::BackgroundMusic_default, 0.5f, true, AudioManager::AudioType::Sound),
            nullptr);
}

TEST_F(SoundManager, AOneShotPlayerCompletesAfterItsClipAndIsPutAwayOneClipLater) {
  const double length = engine::AudioClipLibrary::instance().find("coin")->length();
  int completions = 0;
  AudioPlayerData data;
  data.audioClip = "coin";
  AudioPlayer* player = AudioPlayer::Play(data, [&completions] { ++completions; });
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetAudioSource()->playingOneShots(), 1);
  engine::Ref<engine::GameObject> object = &player->gameObject();
  // With a clip of length L, the four steps land at L - 0.05, L + 0.05, 2L - 0.05 and 2L + 0.05.
  // The callback must fire between the first two, and the player must go inactive between the last
  // two.
  site.stepSeconds(length - 0.05);
  EXPECT_EQ(completions, 0);
  site.stepSeconds(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(players(), 1);
  site.stepSeconds(length - 0.1);
  EXPECT_EQ(players(), 1);
  site.stepSeconds(0.1);
  EXPECT_EQ(players(), 0);
  EXPECT_EQ(completions, 1);
}

// A put-away player is worn again by the next one-shot: nothing of the last sound may carry over,
// neither its volume, its voices, its callback nor a second source.
TEST_F(SoundManager, AReusedOneShotPlayerPlaysOnlyItsNewSound) {
  const double length = engine::AudioClipLibrary::instance().find("coin")->length();
  int firstCompletions = 0, secondCompletions = 0;
  AudioPlayerData first;
  first.audioClip = "coin";
  first.volume = 0.3f;
  AudioPlayer* player = AudioPlayer::Play(first, [&firstCompletions] { ++firstCompletions; });
  ASSERT_NE(player, nullptr);
  // Past two clip lengths the first player is put away, which the reuse below depends on.
  site.stepSeconds(2 * length + 0.1);
  ASSERT_EQ(players(), 0);

  AudioPlayerData second;
  second.audioClip = "pop";
  AudioPlayer* again = AudioPlayer::Play(second, [&secondCompletions] { ++secondCompletions; });
  ASSERT_EQ(again, player) << "the put-away player is taken again";
  EXPECT_TRUE(again->gameObject().activeInHierarchy());
  engine::AudioSource* source = again->GetAudioSource();
  ASSERT_NE(source, nullptr);
  // The second request leaves the volume at its default, so 0.3 here would mean the first sound's
  // setting had stuck.
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
  EXPECT_EQ(source->playingOneShots(), 1);
  EXPECT_FALSE(source->isPlaying()) << "a one-shot leaves the source's own clip alone";
  // The cast yields a null pointer for other component types, so the count covers audio sources
  // alone.
  EXPECT_EQ(std::count_if(again->gameObject().components().begin(), again->gameObject().components().end(),
                          [](const auto& c) { return dynamic_cast<engine::AudioSource*>(c.get()); }),
            1);
  EXPECT_EQ(site.sounds(), (std::vector<std::string>{"coin", "pop"}));

  // Two at once need two players; the callbacks stay with their own sounds.
  AudioPlayer* meanwhile = AudioPlayer::Play(first, nullptr);
  EXPECT_NE(meanwhile, again);
  // Waiting for the longer clip ends both sounds. The first request is replayed with a null
  // callback, so firstCompletions must stay at 1.
  const double popLength = engine::AudioClipLibrary::instance().find("pop")->length();
  site.stepSeconds(std::max(length, popLength) + 0.1);
  EXPECT_EQ(firstCompletions, 1);
  EXPECT_EQ(secondCompletions, 1);
}

TEST_F(SoundManager, TheEffectsSwitchCallsItsRegisteredActions) {
  struct Counter {
    int calls = 0;
    void count() { ++calls; }
  } enabled, disabled;
  site.audio->sfxAction_enable.subscribe(&enabled, &Counter::count);
  site.audio->sfxAction_disable.subscribe(&disabled, &Counter::count);
  // True runs the disable actions and false the enable ones, in line with 1 meaning off. The
  // repeated false fires again, hence two enable calls: repeats are not filtered out.
  site.audio->SFX_valueChange(true);
  site.audio->SFX_valueChange(false);
  site.audio->SFX_valueChange(false);
  EXPECT_EQ(disabled.calls, 1);
  EXPECT_EQ(enabled.calls, 2);
}

TEST(SoundManagerInstance, TheFirstLiveManagerKeepsTheInstance) {
  engine::World world;
  AudioManager* first = world.createObject("A").addComponent<AudioManager>();
  world.createObject("B").addComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance(), first);
  // Destruction takes effect during the step, so the instance is checked after it. B's manager is
  // still alive but does not take over; the instance stays null until a new manager is added.
  world.destroy(first->gameObject());
  world.step(1.0 / 60);
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  AudioManager* third = world.createObject("C").addComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance(), third);
}

}  // namespace
}  // namespace Generic
