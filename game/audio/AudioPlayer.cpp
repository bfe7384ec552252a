/*
 * Plays a clip on a player object and runs the caller's callback once the clip's length has
 * passed. One-shot players are switched off afterwards and kept in the shared idle_ list for the
 * next one-shot, while other non-looping players are destroyed. Play() must store the data before
 * starting playback, since the later steps read clip, volume and loop from it.
 */
#include "game/audio/AudioPlayer.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Generic {

AudioPlayer* AudioPlayer::Play(const AudioPlayerData& data, std::function<void()> onComplete) {
  engine::World* world = engine::World::current();
  if (!world) return nullptr;
  AudioPlayer* player = data.oneShot ? takeIdle(*world) : nullptr;
  if (!player) player = world->createObject("AudioPlayer").addComponent<AudioPlayer>();
  player->m_AudioPlayerData = data;
  player->m_OnComplete = std::move(onComplete);
  if (data.oneShot)
    player->PlayOneShot();
  else
    player->PlayAudio();
  return player;
}

AudioPlayer* AudioPlayer::takeIdle(engine::World& world) {
  // Walking backwards keeps the remaining indices valid after an erase. Players of another world
  // stay listed; destroyed or doomed ones are dropped.
  for (std::size_t at = idle_.size(); at-- > 0;) {
    AudioPlayer* player = idle_[at].get();
    if (player && &player->world() != &world) continue;
    idle_.erase(idle_.begin() + static_cast<std::ptrdiff_t>(at));
    if (!player || player->gameObject().destroyRequested()) continue;
    player->gameObject().setActive(true);
    return player;
  }
  return nullptr;
}

// A kept player already has its source, which stopped everything when it was switched off.
engine::AudioSource& AudioPlayer::addSource() {
  engine::AudioSource* source = m_AudioSource.get();
  if (!source) {
    source = gameObject().addComponent<engine::AudioSource>();
    m_AudioSource = source;
  }
  source->playOnAwake = false;
  // A reused source still holds its previous settings, so each one is set again.
  source->clip.clear();
  source->loop = false;
  source->volume = m_AudioPlayerData.volume;
  return *source;
}

double AudioPlayer::clipLength() const {
  auto clip = engine::AudioClipLibrary::instance().find(m_AudioPlayerData.audioClip);
  // An unknown clip counts as 0 seconds, so its callback still runs.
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
  // A looping player gets no completion routine, so its callback is never run from here.
  if (!m_AudioPlayerData.loop) startRoutine(OnComplete(clipLength()));
}

engine::Routine AudioPlayer::OnComplete(double length) {
  co_await engine::WaitForSeconds{length};
  Destroy(length);
}

void AudioPlayer::Destroy(double length) {
  if (m_OnComplete) m_OnComplete();
  m_OnComplete = nullptr;
  // The length is waited a second time: a 1.5 s one-shot calls back at about 1.5 s and becomes
  // reusable at about 3 s.
  if (m_AudioPlayerData.oneShot)
    startRoutine(retireLater(length));
  else
    world().destroy(gameObject(), length);
}

engine::Routine AudioPlayer::retireLater(double seconds) {
  co_await engine::WaitForSeconds{seconds};
  idle_.emplace_back(this);
  gameObject().setActive(false);  // ends this routine too, safely: the scheduler defers it
}

WOOLWOOD_COMPONENT(AudioPlayer)

}  // namespace Generic
