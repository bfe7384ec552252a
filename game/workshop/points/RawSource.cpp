/*
 * Runs one timed work per arming. A touch by the character or an outside call reaches Check(),
 * which starts playy(); that coroutine freezes the character, waits holdSeconds(), releases it and
 * spawns the item.
 */
#include "game/workshop/points/RawSource.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

void RawSource::update() { findTagged(world(), "Player", pm); }

void RawSource::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) Check();
}

void RawSource::Check() {
  // ReadytoSpawn stays true until playy() ends, so the routine handle is what blocks a second
  // start meanwhile.
  if (ReadytoSpawn && !isRoutineRunning(working_)) working_ = startRoutine(playy());
}

engine::Routine RawSource::playy() {
  co_await engine::WaitForSeconds{kStartDelay};
  if (engine::Animator* animator = playeranim.get()) animator->setBool(workBool(), true);
  setOwnWork(true);
  if (PlayerMovments* walk = findTagged(world(), "Player", pm)) walk->freeze();
  co_await engine::WaitForSeconds{holdSeconds()};
  setOwnWork(false);
  if (engine::Animator* animator = playeranim.get()) animator->setBool(workBool(), false);
  if (PlayerMovments* walk = findTagged(world(), "Player", pm)) walk->release(kReleasedSpeed, kReleasedTurn);
  if (engine::GameObject* raw = item()) {
    const engine::Transform* at = pos ? pos.get() : &transform();
    engine::GameObject& copy = world().instantiate(*raw, at->position(), at->rotation());
    copy.setActive(true);
    if (resetsScale()) copy.transform().setLocalScale(engine::Vec3(1.0f));
  }
  // Disarmed last, even when item() is null; the next work needs a new arming.
  ReadytoSpawn = false;
}

}  // namespace workshop
