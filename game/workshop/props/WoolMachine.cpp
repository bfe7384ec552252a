/*
 * Starts a timed product run when Yo() is called: it looks up the source again, sets Begin and
 * starts Anim(), which leaves the work to the shared runProductMachine().
 */
#include "game/workshop/props/WoolMachine.h"

#include "game/workshop/points/TagLookup.h"
#include "game/workshop/props/ProductMachineRun.h"

namespace workshop {

void WoolMachine::start() { findTagged(world(), kSourceTag, RS); }

void WoolMachine::Yo() {
  // A machine bought before its source's area opened finds the source now.
  findTagged(world(), kSourceTag, RS);
  Begin = true;
  startRoutine(Anim());
}

engine::Routine WoolMachine::Anim() {
  // The run receives RS as a RawSource reference and the address of Begin, so that field must stay
  // valid while the run uses it.
  return runProductMachine(world(), engine::Ref<RawSource>(RS.get()), WoolAnim, kWorkSeconds, Tshirt,
                           clothPos, &Begin);
}

void WoolMachine::describe(engine::TypeDescriber<WoolMachine>& d) {
  d.field("WoolAnim", &WoolMachine::WoolAnim)
      .field("Tshirt", &WoolMachine::Tshirt)
      .field("clothPos", &WoolMachine::clothPos)
      .field("Begin", &WoolMachine::Begin)
      .field("RS", &WoolMachine::RS)
      .method("Yo", &WoolMachine::Yo);
}

WOOLWOOD_COMPONENT(WoolMachine)

}  // namespace workshop
