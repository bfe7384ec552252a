/*
 * Asks the sound manager for one looping player, keeps its source and lets the stored music switch
 * decide whether it plays. The request is made whatever the switch says, so that turning music on
 * later has a source to start. The switch is read from the preference store on each call, so a new
 * value must be saved before Start_StopBgMusic runs.
 */
#include "game/audio/BackGroundMusic.h"

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/audio/AudioManager.h"

namespace Generic {

namespace {
constexpr int kOn = 0;
constexpr int kOff = 1;
}  // namespace

int BackGroundMusic::musicSwitch() { return engine::PreferenceStore::current().getInt(kMusicKey, kOn); }

void BackGroundMusic::makePlayer(AudioData::EAudio audio, float volume) {
  AudioManager* manager = AudioManager::Instance();
  backgroundMusic = manager ? manager->Play(audio, volume, true, AudioManager::AudioType::Music) : nullptr;
}

void BackGroundMusic::start() {
  makePlayer(eAudio, _volume);
  Start_StopBgMusic();
}

void BackGroundMusic::Start_StopBgMusic() {
  const int status = musicSwitch();
  if (!backgroundMusic) return;
  if (status == kOn) {
    backgroundMusic->play();
    backgroundMusic->volume = _volume;
  } else if (status == kOff) {
    backgroundMusic->stop();
  }
}

void BackGroundMusic::StopBgMusic() {
  if (musicSwitch() == kOn && backgroundMusic) backgroundMusic->stop();
}

void BackGroundMusic::ForceStopBGMusic() {
  if (backgroundMusic) backgroundMusic->stop();
}

void BackGroundMusic::ChangeBGMusic(AudioData::EAudio Audio, float a_volume) {
  // Removes the old player's whole object before makePlayer overwrites the reference; otherwise
  // the old loop would play on with nothing here able to stop it.
  if (backgroundMusic) world().destroy(backgroundMusic->gameObject());
  makePlayer(Audio, a_volume);
  StartBgMusic();
}

void BackGroundMusic::onDestroy() {
  if (backgroundMusic) world().destroy(*backgroundMusic);
}

void BackGroundMusic::describe(engine::TypeDescriber<BackGroundMusic>& d) {
  d.field("_volume", &BackGroundMusic::_volume)
      .field("eAudio", &BackGroundMusic::eAudio)
      .method("Start_StopBgMusic", &BackGroundMusic::Start_StopBgMusic)
      .method("StopBgMusic", &BackGroundMusic::StopBgMusic)
      .method("ForceStopBGMusic", &BackGroundMusic::ForceStopBGMusic);
}

WOOLWOOD_COMPONENT(BackGroundMusic)

}  // namespace Generic
