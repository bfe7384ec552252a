#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/audio/AudioData.h"

namespace Generic {

// The site's music: one looping player made when the scene begins, afterwards only played or
// stopped by the "Music" preference (0 on, 1 off; missing reads as on).
class BackGroundMusic : public engine::Behaviour {
 public:
  static constexpr const char* kMusicKey = "Music";

  engine::Ref<engine::AudioSource> backgroundMusic;  // the current music player's source
  float _volume = 0.5f;
  AudioData::EAudio eAudio = AudioData::EAudio::BackgroundMusic_default;

  // Plays the music at `_volume` when "Music" is 0, stops it when it is 1; other values change
  // nothing.
  void Start_StopBgMusic();
  void StartBgMusic() { Start_StopBgMusic(); }
  // Stops the music only while the switch says it should be on.
  void StopBgMusic();
  void ForceStopBGMusic();
  // Replaces the music player with a new one playing `Audio`, then follows the switch.
  void ChangeBGMusic(AudioData::EAudio Audio, float a_volume);

  static void describe(engine::TypeDescriber<BackGroundMusic>& d);

 protected:
  void start() override;
  void onDestroy() override;

 private:
  static int musicSwitch();
  void makePlayer(AudioData::EAudio audio, float volume);
};

}  // namespace Generic
