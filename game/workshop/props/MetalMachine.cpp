/*
 * Starts the ore's timed work and leaves its steps to runProductMachine(), which rearms the
 * source, drives the animator and spawns the pipe. RM keeps the source found by tag.
 */
#include "game/workshop/props/MetalMachine.h"

#include "game/workshop/points/TagLookup.h"
#include "game/workshop/props/ProductMachineRun.h"

namespace workshop {

void MetalMachine::start() { findTagged(world(), kSourceTag, RM); }

void MetalMachine::Yo() {
  // A machine bought before its source's area opened finds the source now.
  findTagged(world(), kSourceTag, RM);
  Begin = true;
  startRoutine(Anim());
}

engine::Routine MetalMachine::Anim() {
  // `Begin` is passed by address and cleared after the waits, so this component must still exist
  // when the routine ends.
  return runProductMachine(world(), engine::Ref<RawSource>(RM.get()), CoalAnim, kWorkSeconds, Pipe, PipePos,
                           &Begin);
}

void MetalMachine::describe(engine::TypeDescriber<MetalMachine>& d) {
  d.field("CoalAnim", &MetalMachine::CoalAnim)
      .field("Pipe", &MetalMachine::Pipe)
      .field("PipePos", &MetalMachine::PipePos)
      .field("Begin", &MetalMachine::Begin)
      .field("RM", &MetalMachine::RM)
      .method("Yo", &MetalMachine::Yo);
}

WOOLWOOD_COMPONENT(MetalMachine)

}  // namespace workshop
