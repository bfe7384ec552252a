// The window's sound: the mixer's blocks reach an SDL device (the disk driver writes what it is
// given to a file, so the test can hear it), the queue stays a few blocks deep, and a machine whose
// sound will not open falls back to the silent dummy driver instead of failing.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AudioOutput.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/render/ProgramRun.h"

namespace render::testing {
namespace {

using ::testing::HasSubstr;
using woolwood::AudioOutput;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// What the disk driver wrote: interleaved stereo floats.
std::vector<float> readSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

// A world with one looping source, fed to a disk device for about a fifth of a second of frames.
std::vector<float> recordLoop(bool muted, const std::filesystem::path& file) {
  const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  const ScopedEnv target("SDL_DISKAUDIOFILE", file.string());
  engine::World world;
  engine::AudioMixer& mixer = engine::AudioMixer::of(world);
  mixer.setMuted(muted);
  engine::AudioSource source;
  source.clip = "music";
  source.loop = true;
  world.createObject("Radio").addComponent<engine::AudioSource>(source);
  world.step(1.0 / 60);
  {
    const auto output = AudioOutput::open();
    EXPECT_NE(output, nullptr);
    if (!output) return {};
    EXPECT_EQ(output->driver(), "disk");
    for (int frame = 0; frame < 12; ++frame) {
      world.step(1.0 / 60);
      output->pump(mixer, 1.0 / 60);
      EXPECT_GE(output->queuedFrames(), AudioOutput::kBlockFrames) << "never left to run dry";
      EXPECT_LE(output->queuedFrames(), AudioOutput::kMaxQueuedBlocks * AudioOutput::kBlockFrames);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  return readSamples(file);
}

TEST(AudioOutput, TheMixersBlocksReachTheDevice) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("woolwood-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::vector<float> heard = recordLoop(false, folder / "loud.raw");
  const std::vector<float> muted = recordLoop(true, folder / "muted.raw");
  std::filesystem::remove_all(folder);

  // About 0.2 s at 48 kHz went out (the disk driver writes at its own real-time pace).
  EXPECT_GT(heard.size(), 2u * 4800) << "stereo frames written";
  float loudest = 0;
  for (float s : heard) loudest = std::max(loudest, std::abs(s));
  EXPECT_GT(loudest, 0.01f) << "the music, not silence";
  EXPECT_LE(loudest, 1.0f);
  ASSERT_FALSE(muted.empty());
  EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](float s) { return s == 0.0f; }))
      << "a muted mixer is silence all through: the device plays only what the mixer made";
}

TEST(AudioOutput, QueuesEnoughToOutlastASlowFrame) {
  const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  engine::World world;
  const auto output = AudioOutput::open();
  ASSERT_NE(output, nullptr);
  engine::AudioMixer& mixer = engine::AudioMixer::of(world);
  EXPECT_EQ(output->pump(mixer, 1.0 / 60), AudioOutput::kMinQueuedBlocks) << "a short frame: the minimum";
  // The device may have taken a block in between, but no more.
  EXPECT_LE(output->pump(mixer, 1.0 / 60), 1u) << "already deep enough";
  // A 50 ms frame (2,400 frames) needs five blocks plus one; some may have played meanwhile.
  output->pump(mixer, 0.05);
  EXPECT_GE(output->queuedFrames(), 5 * AudioOutput::kBlockFrames);
  output->pump(mixer, 10.0);
  EXPECT_LE(output->queuedFrames(), AudioOutput::kMaxQueuedBlocks * AudioOutput::kBlockFrames)
      << "a stall does not queue seconds of sound";
}

TEST(AudioOutput, WithoutAWorkingDriverTheGamePlaysSilentOnTheDummyOne) {
  const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  engine::LogCapture log;
  const auto output = AudioOutput::open();
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->driver(), "dummy");
  EXPECT_TRUE(log.contains("no-such-driver")) << "the log says why there is no sound";
}

TEST(AudioOutput, AWindowedRunWithoutSoundStillPlaysToTheEnd) {
  const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  ScratchAssets assets("silent");
  assets.scene("Quiet", R"({ "objects": [ { "name": "Radio",
      "components": [ { "type": "AudioSource", "clip": "music", "loop": true } ] } ] })");
  const ProgramResult result = runProgram(assets.sceneArguments("Quiet") + " --seconds 0.3");
  if (noWindowHere(result)) GTEST_SKIP() << "no OpenGL context can be made here: " << result.output;
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("the game plays silent"));
  EXPECT_THAT(result.output, HasSubstr("in scene 'Quiet'"));
}

}  // namespace
}  // namespace render::testing
