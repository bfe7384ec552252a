/*
 * Runs the timed drop of an item shown in the hands. A zone touch sets the flags, Check starts the
 * routine, and the routine plays the animation, stocks the shelf if asked, hides the item and
 * hands over to dropped.
 */
#include "game/workshop/points/DropPoint.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

void DropPoint::start() {
  setOwnObject(gameObject());
  findMachine();
  playerAnimator(world(), playerAnim);
  findTagged(world(), "ProductDropStack", ps);
}

void DropPoint::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& zone = other.gameObject();
  if (zone.compareTag("MachineDrop")) {
    ReadytoDrop = true;
    Check();
  }
  if (zone.compareTag("ProductDropStack")) {
    ReadytoDrop = true;
    readyToDropInPS = true;
    Check();
  }
}

void DropPoint::Check() {
  if (!ReadytoDrop || isRoutineRunning(dropping_)) return;
  ReadytoDrop = false;
  dropping_ = startRoutine(drop());
}

engine::Routine DropPoint::drop() {
  co_await engine::WaitForSeconds{kReach};
  engine::Log::info("drop");
  if (engine::Animator* animator = playerAnimator(world(), playerAnim)) {
    animator->setTrigger("DropWood");
    animator->setTrigger("HandsEmpty");
  }
  co_await engine::WaitForSeconds{kPutDown};
  if (readyToDropInPS) {
    if (ProductStacks* shelf = ps.get()) shelf->addToStack();
    readyToDropInPS = false;
  }
  // Discards a touch made during the 0.3 seconds of waiting, which would otherwise stay pending
  // when the item is shown again.
  ReadytoDrop = false;
  gameObject().setActive(false);
  // Runs last, with the item already hidden, so overrides must not count on an active object.
  dropped();
}

}  // namespace workshop
