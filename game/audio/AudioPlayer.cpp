/*
 * Builds a fresh object for a sound, gives it an audio source set up from the stored data and
 * starts it, as a one-shot or as a kept clip. A sound that ends also starts a coroutine that waits
 * for the clip's length, runs the callback and schedules the object's removal. A looping clip gets
 * no such coroutine.
 */
#include "game/audio/AudioPlayer.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Generic {

AudioPlayer* AudioPlayer::Play(const AudioPlayerData& data, std::function<void()> onComplete) {
  engine::World* world = engine::World::current();
  if (!world) return nullptr;
  AudioPlayer* player = world->createObject("AudioPlayer").addComponent<AudioPlayer>();
  // Stored before playback starts, because addSource and clipLength read the volume and clip name
  // from here.
  player->m_AudioPlayerData = data;
  player->m_OnComplete = std::move(onComplete);
  if (data.oneShot)
    player->PlayOneShot();
  else
    player->PlayAudio();
  return player;
}

engine::AudioSource& AudioPlayer::addSource() {
  engine::AudioSource& source = *gameObject().addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.volume = m_AudioPlayerData.volume;
  m_AudioSource = &source;
  return source;
}

double AudioPlayer::clipLength() const {
  auto clip = engine::AudioClipLibrary::instance().find(m_AudioPlayerData.audioClip);
  return clip ? clip->length() : 0.0;
}

void AudioPlayer::PlayOneShot() {
  if (m_AudioPlayerData.audioClip.empty()) return;
  addSource().playOneShot(m_AudioPlayerData.audioClip);
  startRoutine(OnComplete(clipLength()));
}

void AudioPlayer::PlayAudio() {
  if (m_AudioPlayerData.audioClip.empty()) return;
  engine::AudioSource& source = addSource();
  source.clip = m_AudioPlayerData.audioClip;
  source.loop = m_AudioPlayerData.loop;
  source.play();
  if (!m_AudioPlayerData.loop) startRoutine(OnComplete(clipLength()));
}

engine::Routine AudioPlayer::OnComplete(double length) {
  co_await engine::WaitForSeconds{length};
  Destroy(length);
}

void AudioPlayer::Destroy(double length) {
  if (m_OnComplete) m_OnComplete();
  // The delay counts from the end of the wait: a 2-second clip calls back at 2 s and is removed at
  // 4 s.
  world().destroy(gameObject(), length);
}

WOOLWOOD_COMPONENT(AudioPlayer)

}  // namespace Generic
