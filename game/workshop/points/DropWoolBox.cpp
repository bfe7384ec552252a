/*
 * Ends the shared drop by leaving a copy of woolPrefab at dropPos and starting the wool machine.
 */
#include "game/workshop/points/DropWoolBox.h"

#include "engine/core/World.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

void DropWoolBox::findMachine() { findTagged(world(), "WoolMachine", woolMachine); }

void DropWoolBox::dropped() {
  // With either reference empty no copy is left, but the machine still starts.
  if (engine::GameObject* left = woolPrefab.get(); left && dropPos) {
    engine::GameObject& copy =
        world().instantiate(*left, dropPos->transform().position(), dropPos->transform().rotation());
    copy.setActive(true);
  }
  if (WoolMachine* machine = findTagged(world(), "WoolMachine", woolMachine)) machine->Yo();
}

WOOLWOOD_COMPONENT(DropWoolBox)

}  // namespace workshop
