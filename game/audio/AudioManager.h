#pragma once

#include <cstdint>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/HapticKind.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/Multicast.h"
#include "game/audio/AudioData.h"
#include "game/audio/BackGroundMusic.h"
#include "game/audio/ISettingStatus.h"
#include "game/audio/SoundData.h"

namespace Generic {

// Every sound effect of the site, looked up by identifier in the sound table and played on a
// short-lived player object, optionally with a haptic pulse. The settings switches (`setting`;
// everything on while there is none) gate effects, music and haptics on every call.
class AudioManager : public engine::Behaviour {
 public:
  // Which settings switch gates a call.
  enum class AudioType : std::int32_t { None = 0, Sound = 1, Music = 2 };

  engine::Ref<BackGroundMusic> BgMusic;  // restarted or stopped by the music switch
  engine::Ref<ISettingStatus> setting;
  engine::Ref<SoundData> m_AudioDataSO;
  // Told when effects are switched back on / off: every looping effect of the scene listens, so
  // all of them pause and resume together.
  Multicast<> sfxAction_enable;
  Multicast<> sfxAction_disable;

  // The scene's manager: the first one created while no other is alive.
  static AudioManager* Instance() { return instance_.get(); }

  // A one-shot; none when the switch of `audioType` is off, the table has no row for `id` or the
  // row has no clip.
  engine::AudioSource* Play(AudioData::EAudio id, float volume, AudioType audioType);
  // A player that keeps its clip (looping if asked): only the effects switch gates it, never the
  // music switch, so the music player always exists.
  engine::AudioSource* Play(AudioData::EAudio id, float volume, bool IsLoop, AudioType audioType);
  void PlaySFX(AudioData::EAudio id, engine::HapticKind type);
  void PlaySFX(AudioData::EAudio audio);
  void OnButton_Play();
  void PlayHaptic(engine::HapticKind type);
  // Told by the settings panel right after the effects switch changed (true: now off).
  void SFX_valueChange(bool stat);
  // The effects switch is off.
  bool EffectsOff() const { return switchedOff(AudioType::Sound, false); }

  static void describe(engine::TypeDescriber<AudioManager>& d);

 protected:
  void awake() override;

 private:
  const AudioData* clipRow(AudioData::EAudio id) const;
  bool switchedOff(AudioType audioType, bool gateMusic) const;

  static inline engine::Ref<AudioManager> instance_;
};

}  // namespace Generic
