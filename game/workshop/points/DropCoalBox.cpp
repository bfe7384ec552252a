/*
 * Ties the shared drop to the object tagged MetalMachine, looked up at start and again when the
 * drop ends.
 */
#include "game/workshop/points/DropCoalBox.h"

#include "engine/core/World.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

void DropCoalBox::findMachine() { findTagged(world(), "MetalMachine", metalMachine); }

void DropCoalBox::dropped() {
  if (MetalMachine* machine = findTagged(world(), "MetalMachine", metalMachine)) machine->Yo();
}

WOOLWOOD_COMPONENT(DropCoalBox)

}  // namespace workshop
