/*
 * At start, fixes the pad's area first and then asks the spawner about that area, opening the pad
 * unpaid if it is unlocked.
 */
#include "game/workshop/containers/Metal_Machine.h"

#include "game/workshop/customers/NpcSpawner.h"

namespace workshop {

void Metal_Machine::start() {
  findSpawner();
  unlockedArea = UnlockedArea::Pipe;
  if (NpcSpawner* areas = spawner.get(); areas && areas->IsAreaUnlocked(unlockedArea)) unlock();
}

void Metal_Machine::describe(engine::TypeDescriber<Metal_Machine>& d) { describePad(d); }

WOOLWOOD_COMPONENT(Metal_Machine)

}  // namespace workshop
