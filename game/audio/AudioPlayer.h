#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeDescriber.h"
#include "game/audio/AudioPlayerData.h"

namespace Generic {

// One played sound on an object of its own ("AudioPlayer", at the scene root). A one-shot calls
// its completion callback once the clip has played and is removed one clip length later; a looping
// player lives until its owner removes it.
class AudioPlayer : public engine::Behaviour {
 public:
  std::function<void()> m_OnComplete;
  AudioPlayerData m_AudioPlayerData;
  engine::Ref<engine::AudioSource> m_AudioSource;

  // Makes the player object and starts the sound; null when there is no world to play in.
  static AudioPlayer* Play(const AudioPlayerData& data, std::function<void()> onComplete);

  void PlayOneShot();
  void PlayAudio();
  engine::AudioSource* GetAudioSource() const { return m_AudioSource.get(); }

 private:
  engine::AudioSource& addSource();
  double clipLength() const;
  engine::Routine OnComplete(double clipLength);
  void Destroy(double clipLength);
};

}  // namespace Generic
