/*
 * Runs one routine from start() that waits, toggles the target and counts the change, until the
 * target is gone.
 */
#include "game/sample/Blinker.h"

#include "engine/core/Log.h"

namespace Generic {

void Blinker::start() { startRoutine(blink()); }

engine::Routine Blinker::blink() {
  for (;;) {
    co_await engine::WaitForSeconds{interval};
    // Tested after the wait, because the target may vanish during it.
    if (!target) co_return;
    target->setActive(!target->activeSelf());
    ++blinks;
    engine::Log::info("'" + target->name() + "' is " + (target->activeSelf() ? "on" : "off"));
  }
}

WOOLWOOD_COMPONENT(Blinker)

}  // namespace Generic
