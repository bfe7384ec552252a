/*
 * Keeps an SDL playback device supplied with sound mixed on the caller's thread. Opening starts
 * the audio subsystem, picks a device and unpauses it. After that, pump measures the queue and
 * mixes whole blocks until it is deep enough. The object owns both the device and one reference to
 * the subsystem, and the destructor gives them back in reverse order.
 */
#include "app/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace woolwood {

namespace {

// Two floats make 8 bytes; SDL reports its queue in bytes, and this turns that into frames.
constexpr std::size_t kBytesPerFrame = sizeof(float) * AudioOutput::kChannels;

// Opens the current driver's default device; 0 when the subsystem or the device will not start.
SDL_AudioDeviceID openDevice(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return 0;
  }
  SDL_AudioSpec want{};
  want.freq = AudioOutput::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioOutput::kChannels;
  want.samples = static_cast<Uint16>(AudioOutput::kBlockFrames);
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts for a device that wants another format, so blocks stay as mixed.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = SDL_GetError();
    // Gives back the reference taken above, so that a second attempt can start the subsystem
    // afresh with another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  return device;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open() {
  std::string error;
  SDL_AudioDeviceID device = openDevice(error);
  if (device == 0) {
    engine::Log::info("no sound device (" + error + "): the game plays silent");
    // Stronger than SDL_AUDIODRIVER, which may be what named the driver that failed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    device = openDevice(error);
    // The hint matters while the subsystem starts; once it is up, the chosen driver stays.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (device == 0) {
    engine::Log::warning("cannot open even SDL's dummy sound device (" + error + "): no sound");
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  auto output = std::unique_ptr<AudioOutput>(new AudioOutput(device, driver ? driver : "?"));
  // SDL opens devices paused, and a paused device would never drain its queue.
  SDL_PauseAudioDevice(device, 0);
  return output;
}

AudioOutput::AudioOutput(SDL_AudioDeviceID device, std::string driver)
    : device_(device), driver_(std::move(driver)), block_(kBlockFrames * kChannels) {}

AudioOutput::~AudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t AudioOutput::queuedFrames() const { return SDL_GetQueuedAudioSize(device_) / kBytesPerFrame; }

std::size_t AudioOutput::pump(engine::AudioMixer& mixer, double frameSeconds) {
  // A NaN, infinite or negative length counts as zero, which still asks for the minimum depth.
  const double frameFrames = std::isfinite(frameSeconds) ? std::max(frameSeconds, 0.0) * kSampleRate : 0.0;
  // A frame of 0.05 s gives 2400 + 512 = 2912 frames, so an empty queue gets six blocks (3072).
  // The bounds are 1536 and 4096.
  const std::size_t wanted = std::clamp(static_cast<std::size_t>(frameFrames) + kBlockFrames,
                                        kMinQueuedBlocks * kBlockFrames, kMaxQueuedBlocks * kBlockFrames);
  std::size_t queued = queuedFrames();
  std::size_t blocks = 0;
  // The depth is counted on from one reading, not asked again. A refused block leaves through the
  // break and is not counted.
  for (; queued < wanted; queued += kBlockFrames, ++blocks) {
    mixer.mix(block_.data(), kBlockFrames, kSampleRate);
    if (SDL_QueueAudio(device_, block_.data(), static_cast<Uint32>(block_.size() * sizeof(float))) != 0)
      break;
  }
  return blocks;
}

}  // namespace woolwood
