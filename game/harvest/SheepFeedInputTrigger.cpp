/*
 * Takes one feed item from a character entering an input spot and passes the feeding on to the
 * sub-room. Player and worker take separate paths that meet in feed(): the player must be in the
 * holding state and gets a notification when feeding is not possible, while a worker only needs
 * the item and is marked vacant either way.
 */
#include "game/harvest/SheepFeedInputTrigger.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/guidance/NotificationHandler.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/player/StackController.h"
#include "game/staff/Worker.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
// Searches the whole stack, so the item need not be on top.
bool carries(const StackController& stack, Holding_item item) {
  return std::find(stack.itemType_list.begin(), stack.itemType_list.end(), item) != stack.itemType_list.end();
}
}  // namespace

void SheepFeedInputTrigger::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& entering = other.gameObject();
  if (entering.compareTag("mainCharacter"))
    playerEntered(entering);
  else if (entering.compareTag("Worker"))
    workerEntered(entering);
}

// Callers must have checked that subRoom is set and that the stack carries the item, since neither
// is tested here.
void SheepFeedInputTrigger::feed(StackController& stack) {
  engine::Log::info("Ready to stack log for machine process");
  subRoom->FeedTrigger();
  stack.RemoveItem(item);
}

void SheepFeedInputTrigger::playerEntered(engine::GameObject& entering) {
  engine::Log::info("Input Trigger");
  // A spot of another type does nothing at all, not even show the notification.
  if (type != TriggerType::input) return;
  MainCharacterCotroller* character = entering.getComponent<MainCharacterCotroller>();
  StackController* stack = character ? character->stackController.get() : nullptr;
  if (!stack) return;
  // Without a sub-room to feed the item stays on the stack rather than being lost.
  if (character->PlayerCurrentStat.currentStat == Player_stat::holding && carries(*stack, item) && subRoom) {
    feed(*stack);
    return;
  }
  // Reached when the player is not holding, carries other items only, or the spot has no sub-room;
  // the same notification serves all three.
  GameManager* manager = GameManager::Instance();
  if (manager && manager->notificationHandler)
    manager->notificationHandler->ShowNotification(notificationIndex, notificationType_);
}

void SheepFeedInputTrigger::workerEntered(engine::GameObject& entering) {
  engine::Log::info("Input Trigger");
  if (type != TriggerType::input) return;
  Worker* worker = entering.getComponent<Worker>();
  StackController* stack = worker ? worker->stackController.get() : nullptr;
  if (stack && carries(*stack, item) && subRoom) feed(*stack);
  // Runs even when nothing was fed, so a worker arriving without the item is not left waiting
  // here.
  Worker::MarkVacant(entering);
}

void SheepFeedInputTrigger::describe(engine::TypeDescriber<SheepFeedInputTrigger>& d) {
  // A scene names the component with "type", so the field goes by "triggerType" there.
  d.field("triggerType", &SheepFeedInputTrigger::type)
      .field("item", &SheepFeedInputTrigger::item)
      .field("subRoom", &SheepFeedInputTrigger::subRoom)
      .field("notificationIndex", &SheepFeedInputTrigger::notificationIndex)
      .field("notificationType", &SheepFeedInputTrigger::notificationType_);
}

WOOLWOOD_COMPONENT(SheepFeedInputTrigger)

}  // namespace Generic
