/*
 * Ties the shared drop to the object tagged StoneMachine, looked up at start and again when the
 * drop ends.
 */
#include "game/workshop/points/DropStone.h"

#include "engine/core/World.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

void DropStone::findMachine() { findTagged(world(), "StoneMachine", stoneMachine); }

void DropStone::dropped() {
  if (StoneMachine* machine = findTagged(world(), "StoneMachine", stoneMachine)) machine->Yo();
}

WOOLWOOD_COMPONENT(DropStone)

}  // namespace workshop
