/*
 * Handles both halves of a product's trip: lying on the floor into the hands, and from the hands
 * onto a shelf. Touches only set a flag and call Check, which decides whether the matching timed
 * routine may start.
 */
#include "game/workshop/points/PickAndDropPoint.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

void PickAndDropPoint::lookUp() {
  holder();
  playerAnimator(world(), playerAnim);
  if (shelfByTag()) findTagged(world(), "ProductDropStack", ps);
}

void PickAndDropPoint::start() { lookUp(); }

void PickAndDropPoint::update() {
  // Other kinds look up once at start and take their shelf from the zone they touch.
  if (shelfByTag()) lookUp();
}

void PickAndDropPoint::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& entering = other.gameObject();
  // The product in the hands touches the character carrying it: that is no pick-up.
  if (entering.compareTag("Player") && !carriedBy(gameObject(), entering)) {
    ReadytoPick = true;
    Check();
  }
  if (entering.compareTag(dropZone())) {
    // Replaced at each zone touch, so with several shelves the one just met is used; a zone
    // without ProductStacks fails the test in Check.
    if (!shelfByTag()) ps = entering.getComponent<ProductStacks>();
    ReadytoDrop = true;
    Check();
  }
}

void PickAndDropPoint::Check() {
  if (ReadytoPick && !isRoutineRunning(picking_)) {
    // Cleared even when the hands turn out to be full, so a refused touch is not retried later:
    // the character has to walk in again.
    ReadytoPick = false;
    // Hands already showing one of these would lose the second.
    const LogHolder* hands = holder();
    if (!hands || !hands->holding()) picking_ = startRoutine(pickup());
  }
  if (ReadytoDrop && !isRoutineRunning(dropping_)) {
    ReadytoDrop = false;
    // A full shelf takes nothing: the product stays in the hands.
    if (ps && ps->roomLeft() > 0) dropping_ = startRoutine(drop());
  }
}

engine::Routine PickAndDropPoint::pickup() {
  co_await engine::WaitForSeconds{kReach};
  if (engine::Animator* animator = playerAnimator(world(), playerAnim)) animator->setBool("CarryWood", true);
  co_await engine::WaitForSeconds{kLift};
  if (LogHolder* hands = holder()) hands->Enablelog();
  // Comes last because this routine belongs to the object being destroyed, and the hands must show
  // the product by then.
  if (removedWhenPicked()) world().destroy(gameObject());
}

engine::Routine PickAndDropPoint::drop() {
  co_await engine::WaitForSeconds{kReach};
  engine::Log::info("drop");
  if (!shelfByTag()) {
    if (engine::Animator* animator = playerAnimator(world(), playerAnim)) {
      animator->setTrigger("DropWood");
      animator->setTrigger("HandsEmpty");
    }
    co_await engine::WaitForSeconds{kPutDown};
  }
  if (ProductStacks* shelf = ps.get()) shelf->addToStack();
  // Hiding the product empties the hands, since holding() reads the active state of the holder's
  // object.
  gameObject().setActive(false);
}

}  // namespace workshop
