/*
 * Sends customers in on a timer and holds the unlock flags that decide what they may want. After
 * start has read the saved flags, update runs one Spawner routine at a time, with check as the
 * gate between them. Each new customer gets its wish from GetItemNumber and is initialised before
 * it is activated; once it has a slot it calls back into GetProductStack for its shelf. UnlockArea
 * changes the same flags, so a new area counts from the next draw.
 */
#include "game/workshop/customers/NpcSpawner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/workshop/customers/NPCQueInfo.h"
#include "game/workshop/customers/NpcMovement.h"

namespace workshop {

namespace {
using ItemType = NPCQueInfo::ItemType;

// A list with fewer shelves than the slot table expects gives null instead of an out-of-range
// read.
engine::GameObject* shelfAt(const std::vector<engine::Ref<engine::GameObject>>& shelves, std::size_t index) {
  return index < shelves.size() ? shelves[index].get() : nullptr;
}
}  // namespace

void NpcSpawner::start() {
  que = world().findObjectOfType<NPCQueInfo>();
  engine::PreferenceStore& save = engine::PreferenceStore::current();
  // Only a stored 1 counts as unlocked; the second argument is the value for a key not saved yet.
  cloth = GetBool(save.getInt(clothKey, 0));
  staue = GetBool(save.getInt(statueKey, 0));
  table = GetBool(save.getInt(tableKey, 1));
  pipe = GetBool(save.getInt(pipeKey, 0));
}

void NpcSpawner::update() {
  // Customers are created as children of this object, so the child count is the number present. At
  // the limit check stays true, and a new wait starts once one of them is gone.
  if (!check || static_cast<int>(transform().childCount()) >= kMaxCustomers) return;
  check = false;
  startRoutine(Spawner(SpawnTime));
}

engine::Routine NpcSpawner::Spawner(int spawnTime) {
  ++counter;
  co_await engine::WaitForSeconds{static_cast<double>(spawnTime)};
  // Collected after the wait, so looks that disappeared meanwhile are left out. The draw below
  // relies on range excluding its upper bound: three looks give an index from 0 to 2.
  std::vector<engine::GameObject*> looks;
  for (const auto& look : NPCs)
    if (look) looks.push_back(look.get());
  if (!looks.empty()) {
    engine::GameObject& look =
        *looks[static_cast<std::size_t>(world().random().range(0, static_cast<int>(looks.size())))];
    const engine::Vec3 at = spawnerPoint ? spawnerPoint->position() : transform().position();
    engine::GameObject& customer = world().instantiate(look, at, engine::identityRotation(), &transform());
    if (NpcMovement* npc = customer.getComponent<NpcMovement>()) {
      // The order matters: Init writes the "0/1" label from tables and picks the product from the
      // wish, and both must be ready before the customer's own update reserves a slot.
      npc->tables = 1;
      npc->SetItemDemandGenerator(GetItemNumber());
      npc->Init(*this);
      if (engine::NavAgent* agent = customer.getComponent<engine::NavAgent>())
        agent->setAvoidancePriority(counter);
    }
    customer.setActive(true);
  }
  // Reopened even if there was no look to create, so the spawner tries again after another
  // SpawnTime.
  check = true;
}

// Every unlocked kind is entered once and so has an equal chance: with table and cloth open the
// list is 3, 1 and each is drawn half the time.
int NpcSpawner::GetItemNumber() {
  if (table) items.push_back(static_cast<int>(ItemType::Table));
  if (pipe) items.push_back(static_cast<int>(ItemType::Pipe));
  if (cloth) items.push_back(static_cast<int>(ItemType::Cloth));
  if (staue) items.push_back(static_cast<int>(ItemType::Statue));
  // A save with every area locked still sells tables rather than leaving customers without a wish.
  const int item =
      items.empty()
          ? static_cast<int>(ItemType::Table)
          : items[static_cast<std::size_t>(world().random().range(0, static_cast<int>(items.size())))];
  // The list is a member, so leftovers would add to the next draw.
  items.clear();
  return item;
}

// The divisions must agree with the slot-to-line pairs and fours of NPCQueInfo, so that customers
// in one line share one shelf. Table slot 5 gives 5 / 4 = 1, the second shelf; pipe slot 4 gives 4
// / 2 = 2, the third.
engine::GameObject* NpcSpawner::GetProductStack(int item, int position) const {
  if (position < 0) return nullptr;
  const auto slot = static_cast<std::size_t>(position);
  switch (static_cast<ItemType>(item)) {
    case ItemType::Table:
      return slot <= 7 ? shelfAt(tableStacks, slot / 4) : nullptr;
    case ItemType::Cloth:
      return slot <= 3 ? shelfAt(clothStacks, slot / 2) : nullptr;
    case ItemType::Statue:
      return slot <= 3 ? shelfAt(statueStacks, slot / 2) : nullptr;
    case ItemType::Pipe:
      return slot <= 5 ? shelfAt(pipeStacks, slot / 2) : nullptr;
  }
  return nullptr;
}

// Returns a reference so that UnlockArea can write through it. Table is handled after the switch,
// which also gives every path a return value.
bool& NpcSpawner::flag(UnlockedArea area) {
  switch (area) {
    case UnlockedArea::Cloth:
      return cloth;
    case UnlockedArea::Statue:
      return staue;
    case UnlockedArea::Pipe:
      return pipe;
    case UnlockedArea::Table:
      break;
  }
  return table;
}

// Must pair areas with keys exactly as start does when it loads them, or an unlock would come back
// as a different area after a restart.
const std::string& NpcSpawner::key(UnlockedArea area) const {
  switch (area) {
    case UnlockedArea::Cloth:
      return clothKey;
    case UnlockedArea::Statue:
      return statueKey;
    case UnlockedArea::Pipe:
      return pipeKey;
    case UnlockedArea::Table:
      break;
  }
  return tableKey;
}

bool NpcSpawner::IsAreaUnlocked(UnlockedArea area) {
  const bool unlocked = flag(area);
  engine::Log::info("isareaUnlocked is called::" + std::string(engine::enumName(area)) +
                    "  result::" + (unlocked ? "True" : "False"));
  return unlocked;
}

void NpcSpawner::UnlockArea(UnlockedArea area) {
  flag(area) = true;
  engine::PreferenceStore::current().setInt(key(area), 1);
}

// The unlock flags are not registered, since start overwrites them from the saved values; the keys
// they are saved under are.
void NpcSpawner::describe(engine::TypeDescriber<NpcSpawner>& d) {
  d.field("spawnerPoint", &NpcSpawner::spawnerPoint)
      .field("queueInfo", &NpcSpawner::queueInfo)
      .field("NPCs", &NpcSpawner::NPCs)
      .field("check", &NpcSpawner::check)
      .field("SpawnTime", &NpcSpawner::SpawnTime)
      .field("tableStacks", &NpcSpawner::tableStacks)
      .field("statueStacks", &NpcSpawner::statueStacks)
      .field("clothStacks", &NpcSpawner::clothStacks)
      .field("pipeStacks", &NpcSpawner::pipeStacks)
      .field("clothKey", &NpcSpawner::clothKey)
      .field("statueKey", &NpcSpawner::statueKey)
      .field("tableKey", &NpcSpawner::tableKey)
      .field("pipeKey", &NpcSpawner::pipeKey)
      .executionOrder(kExecutionOrder);
}

WOOLWOOD_COMPONENT(NpcSpawner)

}  // namespace workshop
