/*
 * Moves a lying item into the hands: a touch by the player goes through Check, and a timed routine
 * then shows the held item and destroys this one.
 */
#include "game/workshop/points/PickUpPoint.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

void PickUpPoint::update() {
  // Called every frame to keep the references filled; the results are not needed here.
  holder();
  playerAnimator(world(), playerAnim);
}

void PickUpPoint::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) Check();
}

void PickUpPoint::Check() {
  LogHolder* hands = holder();
  // A refusal for full hands leaves ReadytoPick set, so a later touch can still succeed.
  if (!ReadytoPick || (hands && hands->holding())) return;
  // Taken at once, so that a second touch while it is being lifted starts nothing.
  ReadytoPick = false;
  startRoutine(pickup());
}

engine::Routine PickUpPoint::pickup() {
  co_await engine::WaitForSeconds{kReach};
  if (engine::Animator* animator = playerAnimator(world(), playerAnim)) animator->setBool("CarryWood", true);
  co_await engine::WaitForSeconds{kLift};
  if (LogHolder* hands = holder()) hands->Enablelog();
  world().destroy(gameObject());
}

}  // namespace workshop
