#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeDescriber.h"
#include "game/audio/AudioPlayerData.h"

namespace Generic {

// One played sound on an object of its own ("AudioPlayer", at the scene root). A one-shot calls
// its completion callback once the clip has played and one clip length later is switched off and
// kept for the next one-shot, which wears it as new; a looping player lives until its owner removes
// it, any other one is removed one clip length after its completion.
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
  // A kept one-shot player of `world`, switched on again; null when none is free.
  static AudioPlayer* takeIdle(engine::World& world);
  engine::AudioSource& addSource();
  double clipLength() const;
  engine::Routine OnComplete(double clipLength);
  void Destroy(double clipLength);
  engine::Routine retireLater(double seconds);

  // One-shot players whose sound is over, switched off until a one-shot takes them again.
  static inline std::vector<engine::Ref<AudioPlayer>> idle_;
};

}  // namespace Generic
