#pragma once

#include <string>

namespace Generic {

// How one sound is played.
struct AudioPlayerData {
  bool oneShot = true;
  bool loop = false;
  std::string audioClip;
  float volume = 1.0f;
};

}  // namespace Generic
