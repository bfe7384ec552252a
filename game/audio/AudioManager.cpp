/*
 * Plays sounds by identifier: a request passes the settings switches, then the table lookup, and
 * then goes to AudioPlayer, which supplies the audio source. A null source means that nothing was
 * started at one of these steps, so callers must check for it. Haptics have their own switch and
 * do not depend on whether the sound played.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "game/audio/AudioPlayer.h"

namespace Generic {

namespace {
// Only the status 1 switches something off; any other value leaves it on.
constexpr int kSwitchedOff = 1;
constexpr float kEffectVolume = 1.0f;
constexpr float kQuietEffectVolume = 0.8f;
}  // namespace

void AudioManager::awake() {
  // The first manager to wake keeps the place; a later one does not replace it.
  if (!instance_) instance_ = this;
}

// Gives null for a missing table, an unknown identifier or an empty clip name alike, so callers
// need one check.
const AudioData* AudioManager::clipRow(AudioData::EAudio id) const {
  const SoundData* table = m_AudioDataSO.get();
  const AudioData* row = table ? table->Find(id) : nullptr;
  return row && !row->AudioClip.empty() ? row : nullptr;
}

bool AudioManager::switchedOff(AudioType audioType, bool gateMusic) const {
  const ISettingStatus* switches = setting.get();
  // Without a settings object nothing is held back.
  if (!switches) return false;
  if (audioType == AudioType::Sound) return switches->SfxStatus() == kSwitchedOff;
  if (audioType == AudioType::Music && gateMusic) return switches->MusicStatus() == kSwitchedOff;
  return false;
}

engine::AudioSource* AudioManager::Play(AudioData::EAudio id, float volume, AudioType audioType) {
  if (switchedOff(audioType, true)) return nullptr;
  const AudioData* row = clipRow(id);
  if (!row) return nullptr;
  AudioPlayerData data;
  data.oneShot = true;
  data.audioClip = row->AudioClip;
  data.volume = volume;
  AudioPlayer* player = AudioPlayer::Play(data, nullptr);
  return player ? player->GetAudioSource() : nullptr;
}

engine::AudioSource* AudioManager::Play(AudioData::EAudio id, float volume, bool IsLoop,
                                        AudioType audioType) {
  // Passing false lets music start here even while its switch is off, unlike in the one-shot
  // overload; sound effects are still gated.
  if (switchedOff(audioType, false)) return nullptr;
  const AudioData* row = clipRow(id);
  if (!row) return nullptr;
  AudioPlayerData data;
  data.oneShot = false;
  data.loop = IsLoop;
  data.audioClip = row->AudioClip;
  data.volume = volume;
  AudioPlayer* player = AudioPlayer::Play(data, nullptr);
  return player ? player->GetAudioSource() : nullptr;
}

void AudioManager::PlaySFX(AudioData::EAudio id, engine::HapticKind type) {
  Play(id, kEffectVolume, AudioType::Sound);
  // Runs whatever Play returned, so a muted or missing sound still gives its haptic.
  PlayHaptic(type);
}

void AudioManager::PlaySFX(AudioData::EAudio audio) { Play(audio, kQuietEffectVolume, AudioType::Sound); }

void AudioManager::OnButton_Play() {
  Play(AudioData::EAudio::SFX_ButtonClick, kQuietEffectVolume, AudioType::Sound);
  PlayHaptic(engine::HapticKind::Selection);
}

void AudioManager::PlayHaptic(engine::HapticKind type) {
  const ISettingStatus* switches = setting.get();
  if (switches && switches->HapticStatus() == kSwitchedOff) return;
  engine::Haptics::of(world()).play(type);
}

// True raises the disable event and false the enable event; the setting itself is not written
// here.
void AudioManager::SFX_valueChange(bool stat) { (stat ? sfxAction_disable : sfxAction_enable).raise(); }

void AudioManager::describe(engine::TypeDescriber<AudioManager>& d) {
  d.field("BgMusic", &AudioManager::BgMusic)
      .field("setting", &AudioManager::setting)
      .field("m_AudioDataSO", &AudioManager::m_AudioDataSO)
      .method("OnButton_Play", &AudioManager::OnButton_Play);
}

WOOLWOOD_COMPONENT(AudioManager)

}  // namespace Generic
