#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioMixer;
}

namespace woolwood {

// The game's sound: an SDL audio device (32-bit float, stereo, 48 kHz) that the main loop keeps
// fed from the world's mixer. The mixer reads the scene, so it runs on the main thread and its
// blocks are queued (SDL_QueueAudio) rather than pulled by SDL's audio thread: each frame tops the
// queue up to a few blocks, enough to last until the next frame. Where the default device cannot
// open (no sound card, no sound server) the game plays on SDL's dummy driver, silent; the game never
// fails for want of sound.
class AudioOutput {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr std::size_t kBlockFrames = 512;
  static constexpr std::size_t kMinQueuedBlocks = 3;
  static constexpr std::size_t kMaxQueuedBlocks = 8;

  // The default device, else the dummy one; null, with a warning in the log, if neither opens.
  static std::unique_ptr<AudioOutput> open();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Queues mixed blocks until the device holds enough for `frameSeconds` (the last frame's length)
  // and one block more, at least kMinQueuedBlocks and at most kMaxQueuedBlocks. Returns the
  // blocks queued.
  std::size_t pump(engine::AudioMixer& mixer, double frameSeconds);
  // Stereo frames waiting in the device's queue.
  std::size_t queuedFrames() const;
  // SDL's name of the driver in use, for example "pulseaudio", "alsa" or "dummy".
  const std::string& driver() const { return driver_; }

 private:
  AudioOutput(SDL_AudioDeviceID device, std::string driver);

  SDL_AudioDeviceID device_;
  std::string driver_;
  std::vector<float> block_;
};

}  // namespace woolwood
