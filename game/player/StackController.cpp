#include "game/player/StackController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/guidance/NotificationHandler.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
constexpr int kStackFullNotification = 3;

// The template the game manager shows for a kind, or null.
engine::GameObject* templateFor(Holding_item kind) {
  GameManager* manager = GameManager::Instance();
  if (!manager) return nullptr;
  for (const HoldingItemDetails& entry : manager->holdingItemList)
    if (entry.itemType == kind) return entry.itemObject.get();
  return nullptr;
}
}  // namespace

void StackController::awake() { character = gameObject().getComponent<IGameCharacter>(); }

bool StackController::AddItem(Holding_item _item) {
  if (static_cast<int>(itemType_list.size()) >= maxLimit) {
    IGameCharacter* owner = character.get();
    if (owner && owner->getTag() != "Worker") {
      GameManager* manager = GameManager::Instance();
      if (manager && manager->notificationHandler)
        manager->notificationHandler->ShowNotification(kStackFullNotification,
                                                       notificationType::speechBubble);
    }
    engine::Log::info("False");
    return false;
  }
  engine::Log::info("true");
  keepRoomForLimit();
  itemType_list.push_back(_item);
  ReSpawnItems();
  return true;
}

void StackController::RemoveItem(Holding_item _item) {
  // Only one entry goes, even with duplicates, and an absent kind leaves the list as it was.
  const auto found = std::find(itemType_list.begin(), itemType_list.end(), _item);
  if (found != itemType_list.end()) itemType_list.erase(found);
  ReSpawnItems();
}

void StackController::RemoveAllItems() {
  itemType_list.clear();
  ReSpawnItems();
}

engine::GameObject* StackController::copyFor(Holding_item kind,
                                             std::vector<engine::Ref<engine::GameObject>>& unused,
                                             std::vector<Holding_item>& unusedKinds) {
  for (std::size_t i = 0; i < unused.size(); ++i) {
    if (unusedKinds[i] != kind || !unused[i]) continue;
    engine::GameObject* reused = unused[i].get();
    unused[i].reset();
    return reused;
  }
  engine::GameObject* original = templateFor(kind);
  if (!original) return nullptr;
  if (engine::GameObject* spare = takeSpare(kind)) {
    // It stands as a new copy would: turned and sized as the template, then switched on.
    engine::Transform& placed = spare->transform();
    placed.setLocalRotation(original->transform().localRotation());
    placed.setLocalScale(original->transform().localScale());
    spare->setActive(true);
    return spare;
  }
  // Every copy is on the pile or a spare: the spare lists have room for all of them.
  ++copiesMade_;
  spares_.reserve(copiesMade_);
  spareKinds_.reserve(copiesMade_);
  return &world().instantiate(*original, parentTrans.get());
}

void StackController::keepRoomForLimit() {
  const std::size_t limit = static_cast<std::size_t>(std::max(0, maxLimit));
  if (itemType_list.capacity() >= limit && unusedObjects_.capacity() >= limit &&
      spawnObjects.capacity() >= limit)
    return;
  for (auto* list : {&spawnObjects, &unusedObjects_}) list->reserve(limit);
  for (auto* list : {&itemType_list, &spawnKinds_, &unusedKinds_}) list->reserve(limit);
}

engine::GameObject* StackController::takeSpare(Holding_item kind) {
  for (std::size_t i = 0; i < spares_.size(); ++i) {
    if (spareKinds_[i] != kind || !spares_[i]) continue;
    engine::GameObject* spare = spares_[i].get();
    spares_.erase(spares_.begin() + static_cast<std::ptrdiff_t>(i));
    spareKinds_.erase(spareKinds_.begin() + static_cast<std::ptrdiff_t>(i));
    return spare;
  }
  return nullptr;
}

void StackController::onDestroy() {
  for (engine::Ref<engine::GameObject>& spare : spares_)
    if (spare && !spare->destroyRequested()) world().destroy(*spare);
}

engine::Vec3 StackController::slotPosition(std::size_t slot) const {
  const bool odd = slot % 2 == 1;
  const float side = layShift * 0.5f * (odd ? 1.0f : -1.0f);
  return engine::Vec3(side, y_value * static_cast<float>(slot), 0.0f);
}

engine::Quat StackController::slotRotation(std::size_t slot, engine::Quat templateRotation) const {
  if (slot % 2 == 0 || layTurn == 0.0f) return templateRotation;
  // The turn is about the anchor's up axis, so it comes before the template's own rotation.
  return glm::angleAxis(glm::radians(layTurn), engine::Vec3(0.0f, 1.0f, 0.0f)) * templateRotation;
}

void StackController::ReSpawnItems() {
  // The copies standing now become the candidates for reuse; the buffers trade places, so that a
  // change of the pile allocates nothing once they have grown.
  std::vector<engine::Ref<engine::GameObject>>& unused = unusedObjects_;
  std::vector<Holding_item>& unusedKinds = unusedKinds_;
  unused.swap(spawnObjects);
  unusedKinds.swap(spawnKinds_);
  spawnObjects.clear();
  spawnKinds_.clear();
  for (std::size_t i = 0; i < itemType_list.size(); ++i) {
    const Holding_item kind = itemType_list[i];
    engine::GameObject* copy = copyFor(kind, unused, unusedKinds);
    if (!copy) continue;  // no template: the slot stays empty
    engine::Transform& placed = copy->transform();
    if (engine::Transform* anchor = parentTrans.get()) {
      if (placed.parent() != anchor) placed.setParent(anchor, false);
    }
    placed.setLocalPosition(slotPosition(i));
    // A reused copy may stand turned for its old slot; the template says how the kind stands.
    if (const engine::GameObject* original = templateFor(kind))
      placed.setLocalRotation(slotRotation(i, original->transform().localRotation()));
    spawnObjects.emplace_back(copy);
    spawnKinds_.push_back(kind);
  }
  // Copies no longer on the pile are switched off and kept for the next item of their kind.
  for (std::size_t i = 0; i < unused.size(); ++i) {
    engine::GameObject* left = unused[i].get();
    if (!left) continue;
    left->setActive(false);
    spares_.emplace_back(left);
    spareKinds_.push_back(unusedKinds[i]);
  }
  unused.clear();
  unusedKinds.clear();
  if (IGameCharacter* owner = character.get())
    owner->setCharcterStat(spawnObjects.empty() ? Player_stat::normal : Player_stat::holding);
}

void StackController::describe(engine::TypeDescriber<StackController>& d) {
  d.field("maxLimit", &StackController::maxLimit)
      .field("itemType_list", &StackController::itemType_list)
      .field("spawnObjects", &StackController::spawnObjects)
      .field("parentTrans", &StackController::parentTrans)
      .field("y_value", &StackController::y_value)
      .field("layTurn", &StackController::layTurn)
      .field("layShift", &StackController::layShift);
}

WOOLWOOD_COMPONENT(StackController)

}  // namespace Generic
