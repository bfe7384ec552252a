/*
 * Turns a carried log into a table through one coroutine. The trigger or an outside call reaches
 * Check(), which claims the machine by clearing ReadyToStart; MachineRun() sets it again as its
 * last step. In between, the run shows the machine's own log in place of the carried one and
 * switches the character's animator to empty hands.
 */
#include "game/workshop/props/LogRunMachine.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace workshop {

void LogRunMachine::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("RawLogPlayer")) Check();
}

void LogRunMachine::Check() {
  if (!ReadyToStart) return;
  // Cleared before the routine starts, so a second touch during the run returns above.
  ReadyToStart = false;
  startRoutine(MachineRun());
}

engine::Routine LogRunMachine::MachineRun() {
  // The pad opens at once, 7.1 s (0.1 + 7) before the table is out.
  if (TreeGeneration* pad = treegen.get()) pad->ReadytoBuy = true;
  co_await engine::WaitForSeconds{0.1};
  if (engine::Animator* machine = woodMachine.get()) machine->setBool("GeneratingItem", true);
  if (engine::GameObject* log = MachineLog.get()) log->setActive(true);
  if (engine::Animator* character = Player.get()) {
    character->setBool("CarryWood", false);
    character->setBool("HandsEmpty", true);
  }
  if (engine::GameObject* carried = thisLog.get()) carried->setActive(false);
  co_await engine::WaitForSeconds{kWorkSeconds};
  if (engine::Animator* machine = woodMachine.get()) machine->setBool("GeneratingItem", false);
  if (engine::GameObject* made = Table.get()) {
    // Without `pos` the table lies at the machine itself.
    const engine::Transform* at = pos ? pos.get() : &transform();
    world().instantiate(*made, at->position(), at->rotation()).setActive(true);
  }
  if (engine::GameObject* log = MachineLog.get()) log->setActive(false);
  // Reopened even when `Table` is unset and nothing was made.
  ReadyToStart = true;
}

void LogRunMachine::describe(engine::TypeDescriber<LogRunMachine>& d) {
  d.field("ReadyToStart", &LogRunMachine::ReadyToStart)
      .field("Player", &LogRunMachine::Player)
      .field("woodMachine", &LogRunMachine::woodMachine)
      .field("MachineLog", &LogRunMachine::MachineLog)
      .field("thisLog", &LogRunMachine::thisLog)
      .field("MS", &LogRunMachine::MS)
      .field("Table", &LogRunMachine::Table)
      .field("pos", &LogRunMachine::pos)
      .field("treegen", &LogRunMachine::treegen)
      .method("Check", &LogRunMachine::Check);
}

WOOLWOOD_COMPONENT(LogRunMachine)

}  // namespace workshop
