#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class AudioClip;
class AudioSource;

// Mixes what the world's audio sources play into interleaved stereo float frames. The window front
// end calls mix() on the main thread for every block it hands to the sound device; a headless run
// never calls it and stays silent, while sources keep their playing state and position. Every play
// request is recorded, so tests can see what would have been heard.
class AudioMixer : public WorldSystem {
 public:
  struct PlayRecord {
    std::string clip;
    std::string object;
    bool oneShot;
    bool loop;
    float volume;
    std::uint64_t frame;
    double realtime;
  };

  // The play list has its full room from the start: a sound never allocates in the middle of play.
  explicit AudioMixer(World& world) : world_(world) { plays_.reserve(kMaxPlayRecords); }
  // The world's mixer, added on first use.
  static AudioMixer& of(World& world);

  // Writes `frames` stereo frames (2 * frames floats, left then right) at `sampleRate`, replacing
  // what `out` held. Samples are clamped to [-1, 1].
  void mix(float* out, std::size_t frames, int sampleRate);

  void setMasterVolume(float volume) { masterVolume_ = volume < 0 ? 0 : volume; }
  float masterVolume() const { return masterVolume_; }
  void setMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

  // The most recent plays (at least the last kMaxPlayRecords / 2), for tests and the debug log.
  static constexpr std::size_t kMaxPlayRecords = 1024;
  const std::vector<PlayRecord>& plays() const { return plays_; }
  void clearPlays() { plays_.clear(); }
  // Sources currently active and enabled.
  std::size_t sourceCount() const { return sources_.size(); }

  // Called by the sources.
  void add(AudioSource& source);
  void remove(AudioSource& source);
  void recordPlay(const AudioSource& source, const AudioClip& clip, bool oneShot);

  void objectDestroyed(World& world, GameObject& object) override;

 private:
  struct Gains {
    float left = 1, right = 1;
  };
  Gains gainsOf(const AudioSource& source) const;

  World& world_;
  std::vector<AudioSource*> sources_;
  std::vector<PlayRecord> plays_;
  float masterVolume_ = 1.0f;
  bool muted_ = false;
};

}  // namespace engine
