#include "game/guidance/TutorialObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/guidance/TutorialController.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
bool tutorialRunning() {
  GameManager* manager = GameManager::Instance();
  return manager && manager->TutorialController && manager->TutorialController->isTutorialActive;
}
}  // namespace

TutorialObject::TutorialObject(const TutorialObject& other)
    : engine::Behaviour(other),
      isUI(other.isUI),
      isLR(other.isLR),
      updateLr(other.updateLr),
      offset(other.offset),
      lr(other.lr),
      scrollSpeed(other.scrollSpeed) {}

void TutorialObject::onEnable() {
  updateLr = false;
  if (isUI) {
    if (!tutorialRunning()) {
      gameObject().setActive(false);
      return;
    }
    invoke("DisableItem", kUiCompleteSeconds);
  }
  if (isLR) makeLine();
  // A line made at an earlier showing (the scene builds its markers switched on, before the tutorial
  // hides them) follows the player again.
  updateLr = static_cast<bool>(lr);
}

void TutorialObject::onDisable() {
  // A marker hidden before its time is up is not done.
  cancelInvoke();
}

void TutorialObject::makeLine() {
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->lr_obj) {
    engine::Log::error("tutorial marker '" + gameObject().name() + "': the manager has no line template");
    return;
  }
  isLR = false;
  engine::GameObject& copy = world().instantiate(manager->lr_obj->gameObject(), &transform());
  lr = copy.getComponent<engine::LineRenderer>();
  if (lr->positionCount() < 2) lr->setPositionCount(2);
  const engine::Vec3 here = transform().position();
  lr->setPosition(0, playerPoint());
  // The far end lies on the floor's line height, whatever the marker's own height.
  lr->setPosition(1, {here.x + offset.x, offset.y, here.z + offset.z});
  updateLr = true;
}

engine::Vec3 TutorialObject::playerPoint() const {
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->player_main) return offset;
  return manager->player_main->transform().position() + offset;
}

void TutorialObject::update() {
  if (!updateLr || !lr) return;
  lr->setPosition(0, playerPoint());
  lr->setTextureOffset({-static_cast<float>(world().time().time()) * scrollSpeed, 0.0f});
}

void TutorialObject::onTriggerEnter(engine::Collider& other) {
  if (isUI || !other.gameObject().compareTag("mainCharacter")) return;
  if (lr) {
    world().destroy(lr->gameObject());
    lr.reset();
  }
  fireAction();
}

void TutorialObject::fireAction() {
  if (!triggerAction) return;
  // Cleared before the call, so an action that reaches the marker again cannot run twice.
  std::function<void()> action = std::move(triggerAction);
  triggerAction = nullptr;
  action();
}

void TutorialObject::DisableItem() { fireAction(); }

void TutorialObject::OnTouchDetect() { fireAction(); }

void TutorialObject::describe(engine::TypeDescriber<TutorialObject>& d) {
  d.field("isUI", &TutorialObject::isUI)
      .field("isLR", &TutorialObject::isLR)
      .field("updateLr", &TutorialObject::updateLr)
      .field("offset", &TutorialObject::offset)
      .field("lr", &TutorialObject::lr)
      .field("scrollSpeed", &TutorialObject::scrollSpeed)
      .method("DisableItem", &TutorialObject::DisableItem)
      .method("OnTouchDetect", &TutorialObject::OnTouchDetect);
}

WOOLWOOD_COMPONENT(TutorialObject)

}  // namespace Generic
