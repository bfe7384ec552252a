#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

class AudioMixer;

// Plays clips of the clip library from its object. Playback runs on the world's real-time clock, so
// the playing state and position hold the same with or without a sound device: a headless run keeps
// them exactly while the mixer (driven by the front end) turns them into sound.
//
// - play() starts the source's clip from the beginning; playOneShot() plays another clip over it
//   without replacing the clip (one-shots end on their own and never loop);
// - a source with playOnAwake plays whenever it becomes enabled and its object active; disabling it
//   stops everything it plays; pause() keeps the position for unPause();
// - spatialBlend 0 is plain stereo, 1 is full 3D: quieter with distance from the listener
//   (minDistance / distance, silent beyond maxDistance) and panned to the listener's side.
class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0.0f;
  float minDistance = 1.0f;
  float maxDistance = 50.0f;

  AudioSource() = default;
  // A copy takes the designer values, never what the original is playing.
  AudioSource(const AudioSource& other);

  static void describe(TypeDescriber<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop)
        .method("PlayOneShot", &AudioSource::playOneShotNamed);
  }

  // One sound being played: the source's clip or a one-shot.
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double startedAt = 0;        // real time at which position 0 played (moves on while paused)
    double pausedPosition = -1;  // >= 0 while paused
    float volumeScale = 1.0f;
    bool loop = false;
    bool oneShot = false;
    double mixCursor = -1;  // the mixer's own position in the clip, once it has started mixing it
  };

  // Refused with a warning while the source is not active and enabled, or has no clip.
  void play();
  void playOneShot(std::string_view clipName, float volumeScale = 1.0f);
  void stop();
  void pause();
  void unPause();

  // The source's own clip is playing (not paused, not finished; a looping one plays until stopped).
  bool isPlaying() const;
  bool isPaused() const;
  // One-shots still sounding.
  int playingOneShots() const;
  // Position in the source's clip in seconds (0 when stopped).
  double time() const;
  void setTime(double seconds);
  // Length of the source's clip in seconds, 0 when it names no known clip.
  double clipLength() const;

  const std::optional<Voice>& mainVoice() const { return main_; }
  const std::vector<Voice>& oneShots() const { return oneShots_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioMixer;

  void playOneShotNamed(std::string clipName) { playOneShot(clipName); }
  double now() const;
  double positionOf(const Voice& voice) const;
  bool finished(const Voice& voice) const;
  void dropFinishedOneShots();
  bool refuseWhenSilent(const char* what) const;
  std::shared_ptr<const AudioClip> resolve(std::string_view clipName) const;

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
