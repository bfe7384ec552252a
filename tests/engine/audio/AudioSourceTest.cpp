// Audio sources on the world's clock, and the mixer that turns them into stereo frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kRate = 48000;

// Each test gets a fresh world, and with it a mixer without sources, while the clip library is
// shared by the whole process. Time moves in two separate ways: run() steps the world's frame
// clock, which time() and isPlaying() follow, and mixPeaks() pulls samples from the mixer, which
// keeps its own place in each clip.
class Audio : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The names start with "test-tone" so that they do
  // not collide with the built-in clips in the shared library.
  static void SetUpTestSuite() {
    AudioClipLibrary::instance().add(AudioSynth::tone("test-tone-1s", 440, 1.0));
    AudioClipLibrary::instance().add(AudioSynth::tone("test-tone-short", 440, 0.1));
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  // The object is active, so the component is enabled inside addComponent, before the clip is set.
  // The source is therefore silent when returned, and the tests start it with play().
  AudioSource& source(const std::string& clip, bool playOnAwake = false,
                      const std::string& name = "Speaker") {
    auto* s = world.createObject(name).addComponent<AudioSource>();
    s->playOnAwake = playOnAwake;
    s->clip = clip;
    return *s;
  }
  // Peak level of each channel over `seconds` of mixing.
  std::pair<float, float> mixPeaks(double seconds) {
    // Frames are interleaved left and right, two floats each: 0.05 s at 48000 Hz is 2400 frames
    // and 4800 floats.
    std::vector<float> block(static_cast<std::size_t>(seconds * kRate) * 2);
    // Mixing also moves playback on, so a second call hears the next stretch of sound and not the
    // same one again.
    AudioMixer::of(world).mix(block.data(), block.size() / 2, kRate);
    float left = 0, right = 0;
    for (std::size_t i = 0; i < block.size(); i += 2) {
      left = std::max(left, std::abs(block[i]));
      right = std::max(right, std::abs(block[i + 1]));
    }
    return {left, right};
  }
  float mixPeak(double seconds) {
    auto [l, r] = mixPeaks(seconds);
    return std::max(l, r);
  }
  World world;
};

TEST_F(Audio, PlayRunsForTheClipLengthOnTheFrameClock) {
  // 12 frames of 1/60 s make 0.2 s, and 6 more reach the clip's 0.3 s. A clip that ran out reports
  // time 0, just like a stopped one.
  AudioSource& s = source("coin");
  EXPECT_NEAR(s.clipLength(), 0.3, 1e-3);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_TRUE(s.isPlaying());
  run(12);
  EXPECT_NEAR(s.time(), 0.2, 1e-6);
  EXPECT_TRUE(s.isPlaying());
  run(6);
  EXPECT_FALSE(s.isPlaying()) << "a 0.3 s clip is over after 18 frames";
  EXPECT_EQ(s.time(), 0);
}

TEST_F(Audio, LoopingSourcePlaysUntilStoppedAndWrapsItsTime) {
  AudioSource& s = source("test-tone-1s");
  s.loop = true;
  s.play();
  // Two whole passes of the one-second tone are dropped from the time, which leaves 0.5.
  run(150);  // 2.5 s
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
}

TEST_F(Audio, PlaybackFollowsRealTimeWhileTheGameIsPaused) {
  AudioSource& s = source("test-tone-1s");
  s.play();
  // A time scale of 0 halts game time, but 30 frames still move playback by half a second.
  world.time().setTimeScale(0);
  run(30);
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
}

TEST_F(Audio, PauseKeepsThePositionAndPlayRestarts) {
  AudioSource& s = source("test-tone-1s");
  s.play();
  run(30);
  // Unlike stop(), pause() keeps the position: 120 more frames leave it at 0.5, and after
  // unPause() 15 frames add 0.25.
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  run(120);
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
  s.unPause();
  run(15);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.75, 1e-6);
  s.play();
  EXPECT_EQ(s.time(), 0) << "play starts over";
  // setTime() moves a playing source without stopping it: 0.9 plus 3 frames of 1/60 s is 0.95.
  s.setTime(0.9);
  run(3);
  EXPECT_NEAR(s.time(), 0.95, 1e-6);
}

TEST_F(Audio, OneShotPlaysOverTheClipWithoutReplacingIt) {
  AudioSource& s = source("test-tone-1s");
  s.loop = true;
  s.play();
  // The same clip may overlap itself; each one-shot is a voice of its own beside the main one.
  s.playOneShot("pop");
  s.playOneShot("pop", 0.5f);
  EXPECT_EQ(s.playingOneShots(), 2);
  EXPECT_EQ(s.mainVoice()->clip->name(), "test-tone-1s");
  run(8);  // 0.133 s: the 0.12 s pops are over
  EXPECT_EQ(s.playingOneShots(), 0);
  EXPECT_TRUE(s.isPlaying()) << "the source's own clip goes on";
  EXPECT_EQ(s.clip, "test-tone-1s");
  s.playOneShot("pop");
  s.stop();
  EXPECT_EQ(s.playingOneShots(), 0) << "stop silences one-shots too";
}

TEST_F(Audio, OneShotAloneDoesNotCountAsPlayingTheClip) {
  AudioSource& s = source("");
  s.playOneShot("coin");
  // isPlaying() speaks only for the source's own clip. One-shots are counted apart, though the
  // mixer hears them all the same.
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.playingOneShots(), 1);
  EXPECT_GT(mixPeak(0.05), 0.05f);
}

TEST_F(Audio, PlayOnAwakeStartsOnEveryEnableAndDisablingStops) {
  GameObject& object = world.createObject("Music");
  // Switching the object off first leaves time to set clip and loop before the first enable call,
  // which is when play-on-awake takes effect.
  object.setActive(false);
  auto* s = object.addComponent<AudioSource>();
  s->clip = "music";
  s->loop = true;
  EXPECT_FALSE(s->isPlaying()) << "inactive: no enable call yet";
  object.setActive(true);
  EXPECT_TRUE(s->isPlaying());
  run(60);
  s->setEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->setEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0) << "plays from the start again";
  // The mixer records each start, here one per enable. The second came after run(60), hence frame
  // 60.
  const auto& plays = AudioMixer::of(world).plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "music");
  EXPECT_EQ(plays[0].object, "Music");
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FALSE(plays[0].oneShot);
  EXPECT_EQ(plays[1].frame, 60u);
}

// The music is the one long clip: it is written out only when the mixer first needs its samples, so
// a run without sound output never makes it, and it is made once however many threads ask.
TEST_F(Audio, TheMusicIsMadeOnlyWhenSomethingHearsIt) {
  // The clip knows its frame count before any sample exists, so time and looping work without
  // them; asking for a sample is what makes them.
  auto music = AudioSynth::music("quiet tune");
  AudioClipLibrary::instance().add(music);
  GameObject& object = world.createObject("Radio");
  auto* s = object.addComponent<AudioSource>();
  s->clip = "quiet tune";
  s->loop = true;
  s->play();
  run(120);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 2.0, 1e-6);
  EXPECT_FALSE(music->made()) << "playing, but nobody mixed it";
  EXPECT_EQ(music->frameCount(), static_cast<std::size_t>(8 * AudioSynth::kSampleRate));

  // Four threads ask for the first sample at once, so they compete to make the clip. Each writes
  // only its own element of heard, with i captured by value because the loop goes on changing it.
  std::vector<std::thread> listeners;
  std::vector<float> heard(4);
  for (std::size_t i = 0; i < heard.size(); ++i)
    listeners.emplace_back([&, i] { heard[i] = music->valueAt(1.0, 0, true); });
  // All threads are joined before heard is read; reading it earlier would be a data race.
  for (std::thread& listener : listeners) listener.join();
  EXPECT_TRUE(music->made());
  for (float value : heard) EXPECT_EQ(value, heard[0]) << "every thread hears the same clip";
  EXPECT_GT(mixPeak(0.5), 0.05f);
  EXPECT_EQ(music->samples().size(), music->frameCount());
}

TEST_F(Audio, SourceAddedInCodeWaitsForItsClip) {
  // The capture must exist before the source is added, since the enable call that might warn runs
  // inside addComponent.
  LogCapture log;
  auto* s = world.createObject("Player").addComponent<AudioSource>();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.count(LogLevel::Warning), 0) << "no clip yet is no fault for play-when-enabled";
  s->clip = "coin";
  s->play();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(Audio, BadRequestsAreRefusedWithOneLine) {
  LogCapture log;
  AudioSource& s = source("no-such-clip");
  s.play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.contains("AudioSource on 'Speaker': no audio clip named 'no-such-clip'"));
  EXPECT_EQ(s.clipLength(), 0);
  s.clip = "coin";
  // A disabled source refuses its own clip and one-shots alike, even though both clip names are
  // valid now.
  s.setEnabled(false);
  s.play();
  s.playOneShot("pop");
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.playingOneShots(), 0);
  EXPECT_TRUE(log.contains("AudioSource on 'Speaker': cannot play while disabled or inactive"));
  EXPECT_TRUE(AudioMixer::of(world).plays().empty()) << "refused requests are not recorded";
}

TEST_F(Audio, CloneTakesSettingsNotPlayback) {
  AudioSource& s = source("test-tone-1s");
  s.volume = 0.25f;
  s.spatialBlend = 1;
  // The original is playing when it is copied, so playback carried over to the copy would show.
  s.play();
  GameObject& copy = world.instantiate(s.gameObject());
  auto* c = copy.getComponent<AudioSource>();
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(c->clip, "test-tone-1s");
  EXPECT_EQ(c->volume, 0.25f);
  EXPECT_EQ(c->spatialBlend, 1.0f);
}

// The stretches mixed here add up to less than the tone's one second, so a peak of 0 comes from
// the source's state and not from a clip that ran out.
TEST_F(Audio, MixerIsSilentUnlessSomethingPlays) {
  EXPECT_EQ(mixPeak(0.1), 0) << "no sources";
  AudioSource& s = source("test-tone-1s");
  EXPECT_EQ(mixPeak(0.1), 0) << "a source that does not play";
  s.play();
  EXPECT_NEAR(mixPeak(0.1), 0.5f, 0.01f) << "the tone's amplitude, at full volume";
  s.pause();
  EXPECT_EQ(mixPeak(0.1), 0) << "paused";
  s.unPause();
  AudioMixer::of(world).setMuted(true);
  EXPECT_EQ(mixPeak(0.1), 0) << "muted";
  AudioMixer::of(world).setMuted(false);
  s.volume = 0.5f;
  EXPECT_NEAR(mixPeak(0.1), 0.25f, 0.01f);
  s.stop();
  EXPECT_EQ(mixPeak(0.1), 0) << "stopped";
  s.play();
  s.setEnabled(false);
  EXPECT_EQ(mixPeak(0.1), 0) << "disabled";
  // Disabling takes the source off the mixer's list, so it is not merely mixed at zero.
  EXPECT_EQ(AudioMixer::of(world).sourceCount(), 0u);
}

TEST_F(Audio, MixerKeepsItsPlaceAcrossBlocksAndEndsWithTheClip) {
  // The world is never stepped here, so only the mixer's own position moves. The blocks add up to
  // 0.11 s: the third holds the last 20 ms of sound and then silence, and the fourth is all
  // silence.
  AudioSource& s = source("test-tone-short");  // 0.1 s
  s.play();
  EXPECT_GT(mixPeak(0.04), 0.3f);
  EXPECT_GT(mixPeak(0.04), 0.3f) << "the second block continues the clip";
  EXPECT_GT(mixPeak(0.03), 0.0f) << "the clip's last 20 ms";
  EXPECT_EQ(mixPeak(0.05), 0) << "0.1 s of sound in all, not restarted per block";
}

TEST_F(Audio, SpatialSourcesFadeWithDistanceAndPanToTheirSide) {
  GameObject& ears = world.createObject("Camera");
  ears.addComponent<AudioListener>();
  AudioSource& near = source("test-tone-1s", false, "Near");
  near.spatialBlend = 1;
  // The listener stays at the origin. A source straight ahead reaches both ears at the tone's full
  // 0.5.
  near.transform().setPosition(Vec3(0, 0, 1));  // straight ahead, at the minimum distance
  near.play();
  auto [nearLeft, nearRight] = mixPeaks(0.05);
  EXPECT_NEAR(nearLeft, 0.5f, 0.01f);
  EXPECT_NEAR(nearRight, 0.5f, 0.01f);

  near.transform().setPosition(Vec3(4, 0, 0));  // four units to the listener's right
  auto [farLeft, farRight] = mixPeaks(0.05);
  // Distance 4 leaves a quarter of the level, 0.125. Full pan to one side multiplies that by the
  // square root of 2, about 0.177, so the total power matches that of a centred source.
  EXPECT_NEAR(farRight, 0.5f / 4 * std::sqrt(2.0f), 0.01f) << "a quarter of the level, all on the right";
  EXPECT_LT(farLeft, 0.001f);

  near.transform().setPosition(Vec3(0, 0, 60));
  EXPECT_EQ(mixPeak(0.05), 0) << "beyond the maximum distance";
  // With a blend of 0 the same far position no longer matters, so the distance cut applies only to
  // the spatial part.
  near.spatialBlend = 0;
  EXPECT_NEAR(mixPeak(0.05), 0.5f, 0.01f) << "a 2D source ignores the distance";
}

}  // namespace
}  // namespace engine
