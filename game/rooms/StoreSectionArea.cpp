#include "game/rooms/StoreSectionArea.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/player/IGameCharacter.h"
#include "game/player/StackController.h"
#include "game/staff/Worker.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
// A null slot is not free, so it is neither counted as room nor filled.
bool isFree(const engine::Ref<engine::GameObject>& slot) { return slot && !slot->activeSelf(); }

// The carry state a stack gives its character after every change: holding while its pile shows items.
bool holding(const StackController& stack) { return !stack.spawnObjects.empty(); }

bool carries(const StackController& stack, Holding_item kind) {
  return std::find(stack.itemType_list.begin(), stack.itemType_list.end(), kind) != stack.itemType_list.end();
}
}  // namespace

// Built once per kind: a shelf reads and writes its count whenever goods come and go.
const std::string& StoreSectionArea::CountKey() const {
  if (countKey_.empty() || countKeyKind_ != itemType) {
    countKey_.assign(kCountKeyPrefix).append(enumName(itemType));
    countKeyKind_ = itemType;
  }
  return countKey_;
}

int StoreSectionArea::CurrentActiveItemCount() const {
  return engine::PreferenceStore::current().getInt(CountKey(), 0);
}

void StoreSectionArea::CurrentActiveItemCount(int value) {
  engine::PreferenceStore::current().setInt(CountKey(), value);
}

// All slots are hidden first, so what the scene had switched on does not matter.
void StoreSectionArea::awake() {
  for (engine::Ref<engine::GameObject>& slot : items)
    if (slot) slot->setActive(false);
  // Must be set before restoreCount, which uses it as the upper limit; it also replaces any value
  // loaded through the described field.
  totalItemCount = static_cast<std::int32_t>(items.size());
  const std::size_t filled = static_cast<std::size_t>(restoreCount());
  for (std::size_t i = 0; i < filled; ++i)
    if (items[i]) items[i]->setActive(true);
}

// The saved count as the shelf can show it: a count beyond the slots (customers would take goods no
// slot shows) or below zero is damage, brought into range and saved so.
int StoreSectionArea::restoreCount() {
  const int saved = CurrentActiveItemCount();
  // With 12 slots, a saved 15 becomes 12 and a saved -1 becomes 0. The store is written only when
  // the value changed.
  const int count = std::clamp(saved, 0, totalItemCount);
  if (count != saved) {
    engine::Log::warning("shop section " + gameObject().name() + ": saved count " + CountKey() + " = " +
                         std::to_string(saved) + " is outside 0.." + std::to_string(totalItemCount) +
                         "; using " + std::to_string(count));
    CurrentActiveItemCount(count);
  }
  return count;
}

// Counts by what the slots show, not by the saved count.
int StoreSectionArea::GetNonActiveRawObjectCount() const {
  return static_cast<int>(std::count_if(items.begin(), items.end(), isFree));
}

void StoreSectionArea::OnCustomerDetection() {
  const int count = CurrentActiveItemCount();
  if (count <= 0) {
    // Nothing to take: the saved count never goes below zero.
    engine::Log::error("shop section " + gameObject().name() + " has no goods to take");
    return;
  }
  CurrentActiveItemCount(count - 1);
  // The count is also the index just past the last filled slot: with 5 goods, 4 is saved and
  // items[4] goes dark.
  const std::size_t last = static_cast<std::size_t>(count - 1);
  if (last < items.size() && items[last]) items[last]->setActive(false);
}

void StoreSectionArea::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& entering = other.gameObject();
  engine::Log::info(entering.name());
  if (entering.compareTag("mainCharacter")) {
    GameManager* manager = GameManager::Instance();
    // The player's stack is reached through the GameManager, not through the object that entered,
    // and the player's state must be holding.
    MainCharacterCotroller* player = manager ? manager->player_main.get() : nullptr;
    if (!player || player->PlayerCurrentStat.currentStat != Player_stat::holding) return;
    if (player->stackController && GetNonActiveRawObjectCount() > 0) takeFrom(*player->stackController);
  } else if (entering.compareTag("Worker")) {
    IGameCharacter* worker = entering.getComponent<IGameCharacter>();
    StackController* stack = worker ? worker->getStackController() : nullptr;
    // A worker has no such state check here; its stack's own pile decides whether it brings
    // anything.
    if (stack && holding(*stack) && GetNonActiveRawObjectCount() > 0) takeFrom(*stack);
    // Whatever happened, the worker is free for a new task.
    Worker::MarkVacant(entering);
  }
}

void StoreSectionArea::takeFrom(StackController& stack) {
  std::vector<engine::GameObject*>& freeSlots = freeSlots_;
  freeSlots.clear();
  for (engine::Ref<engine::GameObject>& slot : items)
    if (isFree(slot)) freeSlots.push_back(slot.get());
  for (engine::GameObject* slot : freeSlots) {
    if (!carries(stack, itemType)) continue;
    stack.RemoveItem(itemType);
    slot->setActive(true);
    CurrentActiveItemCount(CurrentActiveItemCount() + 1);
  }
}

void StoreSectionArea::describe(engine::TypeDescriber<StoreSectionArea>& d) {
  d.field("items", &StoreSectionArea::items)
      .field("itemType", &StoreSectionArea::itemType)
      .field("totalItemCount", &StoreSectionArea::totalItemCount)
      .method("OnCustomerDetection", &StoreSectionArea::OnCustomerDetection);
}

WOOLWOOD_COMPONENT(StoreSectionArea)

}  // namespace Generic
