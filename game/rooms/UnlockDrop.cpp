/*
 * Reveals a newly bought area by switching its object on, lifting it and letting a tween lower it.
 * The effect, sound and celebration run in the tween's completion, so they wait for the landing.
 */
#include "game/rooms/UnlockDrop.h"

#include "engine/core/Transform.h"
#include "engine/platform/HapticKind.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/AudioManager.h"
#include "game/interface/PurchaseCelebration.h"

namespace Generic {

void SetActiveIfSet(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void DropInUnlocked(engine::GameObject& content, float height, float seconds,
                    const engine::Ref<engine::GameObject>& effect) {
  content.setActive(true);
  engine::Transform& drop = content.transform();
  drop.setLocalPosition(drop.localPosition() + engine::Vec3(0, height, 0));
  // Held as a Ref so the completion can tell whether the area still exists by the time it lands.
  engine::Ref<engine::GameObject> landed(&content);
  engine::TweenSystem::of(content.world()).moveY(drop, 0.0f, seconds).onComplete([effect, landed] {
    SetActiveIfSet(effect, true);
    if (AudioManager* audio = AudioManager::Instance())
      audio->PlaySFX(AudioData::EAudio::SFX_AreaUnlock, engine::HapticKind::Success);
    if (landed) PurchaseCelebration::Celebrate(landed->world(), *landed);
  });
}

}  // namespace Generic
