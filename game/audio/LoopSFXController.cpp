/*
 * Copies its settings onto the audio source beside it, then keeps two things apart: whether the
 * owner wants the sound, held in isPlaying, and whether effects are allowed, held in the source's
 * enabled state. Owner calls change the first, and the manager's two signals change the second. A
 * loop is heard when both agree, so either may change first.
 */
#include "game/audio/LoopSFXController.h"

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"

namespace Generic {

void LoopSFXController::start() {
  if (clip.empty()) return;
  audioSource = gameObject().getComponent<engine::AudioSource>();
  if (!audioSource) return;
  audioSource->clip = clip;
  if (is3D) audioSource->spatialBlend = 1.0f;
  audioSource->loop = loop;
  audioSource->playOnAwake = playOnAwake;
  AudioManager* manager = AudioManager::Instance();
  if (!manager) return;
  manager->sfxAction_enable.subscribe(this, &LoopSFXController::OnSFX_Enable);
  manager->sfxAction_disable.subscribe(this, &LoopSFXController::OnSFX_Disable);
  // The switch may have been off since an earlier run: the source waits, switched off, for it.
  if (manager->EffectsOff()) OnSFX_Disable();
}

void LoopSFXController::onDestroy() {
  AudioManager* manager = AudioManager::Instance();
  if (!manager) return;
  manager->sfxAction_enable.unsubscribe(this, &LoopSFXController::OnSFX_Enable);
  manager->sfxAction_disable.unsubscribe(this, &LoopSFXController::OnSFX_Disable);
}

void LoopSFXController::Play_sound() {
  if (!audioSource) return;
  isPlaying = true;
  // Asked for while effects are off: remembered, and silent until they are switched on.
  if (AudioManager* manager = AudioManager::Instance(); manager && manager->EffectsOff()) {
    audioSource->setEnabled(false);
  } else if (sourceReady()) {
    audioSource->play();
  }
  // A sound that doesn't loop drops the flag at once, so switching effects on later doesn't play
  // it again.
  if (!loop) isPlaying = false;
}

void LoopSFXController::Stop_sound() {
  if (!audioSource) return;
  isPlaying = false;
  // The flag is cleared even while the source is disabled, which keeps OnSFX_Enable from starting
  // a sound its owner has stopped.
  if (sourceReady()) audioSource->stop();
}

void LoopSFXController::OnSFX_Disable() {
  if (!audioSource) return;
  if (isPlaying) audioSource->pause();
  audioSource->setEnabled(false);
}

void LoopSFXController::OnSFX_Enable() {
  if (!audioSource) return;
  // Has to come before sourceReady(), which is false for a disabled source; in the other order
  // play() would be skipped.
  audioSource->setEnabled(true);
  if (isPlaying && sourceReady()) audioSource->play();
}

void LoopSFXController::describe(engine::TypeDescriber<LoopSFXController>& d) {
  d.field("audioSource", &LoopSFXController::audioSource)
      .field("is3D", &LoopSFXController::is3D)
      .field("playOnAwake", &LoopSFXController::playOnAwake)
      .field("loop", &LoopSFXController::loop)
      .field("clip", &LoopSFXController::clip)
      .field("isPlaying", &LoopSFXController::isPlaying)
      .method("Play_sound", &LoopSFXController::Play_sound)
      .method("Stop_sound", &LoopSFXController::Stop_sound);
}

WOOLWOOD_COMPONENT(LoopSFXController)

}  // namespace Generic
