/*
 * Sets which area this pad stands for, then looks that area up in the spawner and skips payment
 * when it is already unlocked.
 */
#include "game/workshop/containers/Stone_Machine.h"

#include "game/workshop/customers/NpcSpawner.h"

namespace workshop {

void Stone_Machine::start() {
  findSpawner();
  unlockedArea = UnlockedArea::Statue;
  if (NpcSpawner* areas = spawner.get(); areas && areas->IsAreaUnlocked(unlockedArea)) unlock();
}

void Stone_Machine::describe(engine::TypeDescriber<Stone_Machine>& d) { describePad(d); }

WOOLWOOD_COMPONENT(Stone_Machine)

}  // namespace workshop
