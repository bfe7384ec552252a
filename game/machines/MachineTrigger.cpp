/*
 * Turns a character's entry into a machine's trigger volume into calls to that machine. The tag
 * picks the player or the worker path, and both split on the trigger type: an input asks canFeed
 * about the carry stack, while an output compares the hand marker and asks shopLocked before
 * deliver runs. Nothing here moves goods itself; that is left to the callbacks, and an unset one
 * is skipped.
 */
#include "game/machines/MachineTrigger.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/player/StackController.h"
#include "game/staff/Worker.h"
#include "game/startup/GameManager.h"

namespace Generic {

void MachineTrigger::awake() {
  if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->isTrigger = true;
}

void MachineTrigger::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& entering = other.gameObject();
  // The player is then looked up through GameManager, so only the tag matters here; a worker is
  // served through its own Worker component and ignored without one.
  if (entering.compareTag("mainCharacter")) PlayerTrigger();
  if (entering.compareTag("Worker"))
    if (Worker* worker = entering.getComponent<Worker>()) workerTrigger(*worker);
}

// One matching entry anywhere in the stack's list is enough, so a mixed stack still feeds the
// machine. The list counts only while the carry state is holding.
bool MachineTrigger::canFeed(Player_stat stat, IGameCharacter& character) const {
  StackController* stack = character.getStackController();
  if (stat != Player_stat::holding || !stack) return false;
  return std::find(stack->itemType_list.begin(), stack->itemType_list.end(), item) !=
         stack->itemType_list.end();
}

bool MachineTrigger::shopLocked(bool isPlayer) const {
  if (!isCheckShopUnlock) return false;
  GameManager* manager = GameManager::Instance();
  ShopUnlockController* shops = manager ? manager->shopUnlockController.get() : nullptr;
  if (!shops) {
    // Without the shop chain the section cannot be known to be open.
    engine::Log::error("machine output " + gameObject().name() + ": no shop unlock chain to ask");
    return true;
  }
  if (!shops->GetCurrentLockStat(shopUnlockIndex)) return false;
  // A non-null shops was reached through manager, so manager needs no second test. Workers are
  // refused silently.
  if (isPlayer && manager->notificationHandler)
    manager->notificationHandler->ShowNotification(kShopLockedNotification, notificationType::speechBubble);
  return true;
}

void MachineTrigger::deliver(IGameCharacter& character) {
  engine::Log::info("Ready to Pick up item from after machine process");
  // The item callback runs before the index callback. Calling an empty std::function would throw,
  // hence the tests.
  if (OnTriggerDetection) OnTriggerDetection(item, character);
  if (OnTriggerDetection_output) OnTriggerDetection_output(index, character);
}

void MachineTrigger::PlayerTrigger() {
  GameManager* manager = GameManager::Instance();
  MainCharacterCotroller* player = manager ? manager->player_main.get() : nullptr;
  if (!player) return;
  const Player_CurrentStat& stat = player->PlayerCurrentStat;
  if (type == TriggerType::input) {
    engine::Log::info("Input Trigger");
    if (!canFeed(stat.currentStat, *player)) return;
    engine::Log::info("Ready to stack log for machine process");
    if (OnTriggerDetection) OnTriggerDetection(item, *player);
    return;
  }
  engine::Log::info("Output Trigger");
  // The marker is tested first because shopLocked(true) also shows the notification, which a
  // player with the wrong marker therefore does not get.
  if (stat.currentHoldingItem != item || shopLocked(true)) return;
  deliver(*player);
}

void MachineTrigger::workerTrigger(Worker& worker) {
  const Worker_currentStat& stat = worker.workerCurrentState;
  if (type == TriggerType::input) {
    engine::Log::info("Input Trigger");
    if (canFeed(stat.currentStat, worker)) {
      engine::Log::info("Ready to stack log for machine process");
      if (OnTriggerDetection) OnTriggerDetection(item, worker);
    }
  } else {
    engine::Log::info("Output Trigger");
    if (stat.currentHoldingItem == item) {
      // A locked section leaves the worker on its task; its idle timer frees it later.
      if (shopLocked(false)) return;
      deliver(worker);
    }
  }
  // Comes after the callbacks, so the machine handles the worker before it is released for another
  // task.
  Worker::MarkVacant(worker.gameObject());
}

void MachineTrigger::describe(engine::TypeDescriber<MachineTrigger>& d) {
  // A scene names the component with "type", so the field goes by "triggerType" there.
  d.field("triggerType", &MachineTrigger::type)
      .field("item", &MachineTrigger::item)
      .field("boxPanel", &MachineTrigger::boxPanel)
      .field("index", &MachineTrigger::index)
      .field("isCheckShopUnlock", &MachineTrigger::isCheckShopUnlock)
      .field("shopUnlockIndex", &MachineTrigger::shopUnlockIndex)
      .method("PlayerTrigger", &MachineTrigger::PlayerTrigger);
}

WOOLWOOD_COMPONENT(MachineTrigger)

}  // namespace Generic
