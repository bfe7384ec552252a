#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// A sound that belongs to one scene object (a chopping loop, a machine's hum), played and stopped by
// its owner through the audio source next to it. It follows the effects switch: when effects go off
// it pauses and disables its source; a sound asked for meanwhile (`isPlaying`) starts once effects
// are back on. Without a clip it stays inert.
class LoopSFXController : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  bool is3D = false;
  bool playOnAwake = false;
  bool loop = true;
  std::string clip;
  bool isPlaying = false;  // the owner wants the sound on

  void Play_sound();
  void Stop_sound();
  void OnSFX_Disable();
  void OnSFX_Enable();

  static void describe(engine::TypeDescriber<LoopSFXController>& d);

 protected:
  void start() override;
  void onDestroy() override;

 private:
  bool sourceReady() const { return audioSource && audioSource->isActiveAndEnabled(); }
};

}  // namespace Generic
