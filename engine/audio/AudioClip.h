#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: float samples in [-1, 1], one or two interleaved channels, at its own
// sample rate. Made in code (see AudioSynth) or read from a WAV file of the project's assets.
class AudioClip {
 public:
  // `samples` holds frames * channels values; channels is 1 or 2.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  // A clip whose `frames` frames `make` works out the first time they are needed (on whichever
  // thread asks first, once): until then it costs nothing but its length, so a clip nothing hears,
  // as in a run without sound, is never made.
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
            std::function<std::vector<float>()> make);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Reads a PCM (8, 16, 24 or 32 bit) or 32-bit float WAV file with one or two channels. Null, with
  // a one-line `error` naming the file and the fault, when it cannot be read.
  static std::shared_ptr<AudioClip> loadWav(const std::string& name, const std::string& path,
                                            std::string& error);
  // The same from bytes already in memory; `source` names them in the error.
  static std::shared_ptr<AudioClip> parseWav(const std::string& name, const std::vector<unsigned char>& bytes,
                                             const std::string& source, std::string& error);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frameCount() const { return frames_; }
  // Length in seconds.
  double length() const { return static_cast<double>(frames_) / sampleRate_; }
  float sample(std::size_t frame, int channel) const;
  // The signal at `seconds` into the clip, interpolated between samples; silence outside the clip
  // unless `loop`, which wraps the position (and interpolates across the seam).
  float valueAt(double seconds, int channel, bool loop) const;
  const std::vector<float>& samples() const {
    ensureMade();
    return samples_;
  }
  // False while a clip made on first use has not been needed yet.
  bool made() const { return made_.load(std::memory_order_acquire); }

 private:
  void ensureMade() const {
    if (!made()) make();
  }
  void make() const;

  std::string name_;
  int sampleRate_;
  int channels_;
  std::size_t frames_;
  mutable std::vector<float> samples_;
  std::function<std::vector<float>()> make_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> made_{true};
};

}  // namespace engine
