/*
 * Starts the stone's timed work and leaves its steps to runProductMachine(), which rearms the
 * source, drives the animator, spawns the statue and clears `Begin`. RS keeps the source found by
 * tag.
 */
#include "game/workshop/props/StoneMachine.h"

#include "game/workshop/points/TagLookup.h"
#include "game/workshop/props/ProductMachineRun.h"

namespace workshop {

void StoneMachine::start() { findTagged(world(), kSourceTag, RS); }

void StoneMachine::Yo() {
  // A machine bought before its source's area opened finds the source now.
  findTagged(world(), kSourceTag, RS);
  Begin = true;
  startRoutine(Anim());
}

engine::Routine StoneMachine::Anim() {
  // The routine takes the base type, so a RawSource reference is built from RS; with no source
  // found, the statue is still made.
  return runProductMachine(world(), engine::Ref<RawSource>(RS.get()), StatueAnim, kWorkSeconds, Statue,
                           StatuePos, &Begin);
}

void StoneMachine::describe(engine::TypeDescriber<StoneMachine>& d) {
  d.field("StatueAnim", &StoneMachine::StatueAnim)
      .field("Statue", &StoneMachine::Statue)
      .field("StatuePos", &StoneMachine::StatuePos)
      .field("Begin", &StoneMachine::Begin)
      .field("RS", &StoneMachine::RS)
      .method("Yo", &StoneMachine::Yo);
}

WOOLWOOD_COMPONENT(StoneMachine)

}  // namespace workshop
