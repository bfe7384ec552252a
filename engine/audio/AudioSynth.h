#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's own sound effects and music, made in code: no sound files need shipping. Every clip is
// mono at kSampleRate, starts and ends at silence (no clicks), and is the same on every run.
class AudioSynth {
 public:
  static constexpr int kSampleRate = 22050;

  // A two-note chime, 0.3 s.
  static std::shared_ptr<AudioClip> coin(const std::string& name = "coin");
  // A short falling blip, 0.12 s.
  static std::shared_ptr<AudioClip> pop(const std::string& name = "pop");
  // A soft thud of filtered noise, 0.1 s.
  static std::shared_ptr<AudioClip> step(const std::string& name = "step");
  // A calm looping tune over a bass line, 8 s (16 beats at 120 beats a minute).
  static std::shared_ptr<AudioClip> music(const std::string& name = "music");
  // A plain sine tone with short fades at both ends.
  static std::shared_ptr<AudioClip> tone(const std::string& name, double frequency, double seconds,
                                         float amplitude = 0.5f);
};

}  // namespace engine
