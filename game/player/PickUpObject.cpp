/*
 * Hands the items lying at a point to the stack of the character that walks in, and closes the
 * point once all are gone. onTriggerEnter chooses the stack, takeItems offers it each showing item
 * and hides those accepted, and emptyIfTaken then checks what is left. The objects' active state
 * is the only record of that, so enabling the point, which shows them all, refills it.
 */
#include "game/player/PickUpObject.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/guidance/NotificationHandler.h"
#include "game/player/IGameCharacter.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/player/StackController.h"
#include "game/staff/Worker.h"
#include "game/startup/GameManager.h"

namespace Generic {

bool PickUpObject::IsTutorial() const { return Playerprefs_wrapper::GetBool(tutorialKey(), true); }

void PickUpObject::IsTutorial(bool value) { Playerprefs_wrapper::SetBool(tutorialKey(), value); }

// An entry without an object counts as taken, so a point with an empty list is empty from the
// start.
bool PickUpObject::IsObjectDisable() const {
  for (const HoldingItemDetails& entry : pickup_item_list)
    if (entry.itemObject && entry.itemObject->activeInHierarchy()) return false;
  return true;
}

void PickUpObject::ShowItems() {
  for (HoldingItemDetails& entry : pickup_item_list)
    if (engine::GameObject* item = entry.itemObject.get()) item->setActive(true);
}

void PickUpObject::awake() {
  if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->isTrigger = true;
}

void PickUpObject::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& entering = other.gameObject();
  const bool isPlayer = entering.compareTag("mainCharacter");
  if (!isPlayer && !entering.compareTag("Worker")) return;
  GameManager* manager = GameManager::Instance();
  if (!manager) return;
  // A true result is treated as the room being closed; a point without isAreaUnlock does not ask.
  const bool locked = isAreaUnlock && manager->GetUnlockStatOfRoom(roomToUnlock);
  if (isPlayer) {
    if (locked) {
      if (manager->notificationHandler)
        manager->notificationHandler->ShowNotification(kRoomLockedNotification,
                                                       notificationType::speechBubble);
      return;
    }
    MainCharacterCotroller* player = manager->player_main.get();
    if (player && player->stackController) takeItems(*player->stackController, true);
    emptyIfTaken();
  } else {
    IGameCharacter* worker = entering.getComponent<IGameCharacter>();
    if (!locked && worker && worker->getStackController()) {
      takeItems(*worker->getStackController(), false);
      emptyIfTaken();
    }
    // Whatever it took (nothing from a locked area), it looks for its next task.
    Worker::MarkVacant(entering);
  }
}

void PickUpObject::takeItems(StackController& stack, bool withTutorial) {
  for (HoldingItemDetails& entry : pickup_item_list) {
    engine::GameObject* item = entry.itemObject.get();
    if (!item || !item->activeSelf()) continue;
    // A refused item stays visible and the loop goes on, so later entries are still offered.
    if (stack.AddItem(entry.itemType))
      item->setActive(false);
    else
      engine::Log::info("Max limit reached");
    // The saved flag is cleared on the first item offered, even a refused one, so the hint is
    // switched on once.
    if (withTutorial && isTutorial && IsTutorial()) {
      if (tutorialObj) tutorialObj->setActive(true);
      IsTutorial(false);
    }
  }
}

void PickUpObject::emptyIfTaken() {
  if (!IsObjectDisable()) return;
  // Closing before raising lets a handler enable the point again at once. The handlers are dropped
  // afterwards, so a subscriber must add itself again for each refill.
  gameObject().setActive(false);
  if (!OnCollection.empty()) OnCollection.raise();
  OnCollection.clear();
  engine::Log::info("After pipup invoke called");
}

void PickUpObject::describe(engine::TypeDescriber<PickUpObject>& d) {
  d.field("pickup_item_list", &PickUpObject::pickup_item_list)
      .field("isTutorial", &PickUpObject::isTutorial)
      .field("tutorialObj", &PickUpObject::tutorialObj)
      .field("isAreaUnlock", &PickUpObject::isAreaUnlock)
      .field("roomToUnlock", &PickUpObject::roomToUnlock);
}

WOOLWOOD_COMPONENT(PickUpObject)

}  // namespace Generic
