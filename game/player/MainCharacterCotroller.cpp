/*
 * Each frame turns the stick into a ground movement, a facing and an idle or walking animation for
 * the player. The carry state in PlayerCurrentStat links the parts: the pick-up and drop methods
 * and the carry stack write it through setCharcterStat, and SetAnimation reads it to choose the
 * carrying forms. A change of state therefore shows at the next SetAnimation call, normally in the
 * following update.
 */
#include "game/player/MainCharacterCotroller.h"

#include "game/player/CarryingAnimation.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerDispatcher.h"
#include "game/player/StackController.h"

namespace Generic {

void MainCharacterCotroller::awake() {
  controller = gameObject().getComponent<engine::CharacterMover>();
  // Searched for on the own object only when the scene has not bound one, whereas controller is
  // replaced every time.
  if (!stackController) stackController = gameObject().getComponent<StackController>();
  // The stick only hears fingers while the world hands pointer events to the interface.
  engine::PointerDispatcher::of(world());
  SetAnimation(AnimationType_MainCharacter::idle);
  PlayerCurrentStat.currentStat = Player_stat::normal;
  PlayerCurrentStat.currentHoldingItem = Holding_item::none;
  PlayerCurrentStat.DisableAllHoldingItems();
  DisableSpeechBuble();
}

// Without a bound joystick the axes named "Vertical" and "Horizontal" are read instead. The
// vertical axis comes first, so x of the result is up and down.
engine::Vec2 MainCharacterCotroller::stick() const {
  const engine::Input& input = engine::Input::of(world());
  const engine::Joystick* joystick = joystick_input.get();
  const float v = input.axis(joystick ? std::string_view(joystick->verticalAxis) : "Vertical");
  const float h = input.axis(joystick ? std::string_view(joystick->horizontalAxis) : "Horizontal");
  return {v, h};
}

void MainCharacterCotroller::update() {
  // While movement is off the animation is not written either, so one set from elsewhere stays.
  if (!playerMovement) return;
  engine::Transform& self = transform();
  if (self.position().y > kFloorClampHeight) {
    engine::Log::info("-----true---");
    pos = self.localPosition();
    pos.y = 0.0f;
    self.setLocalPosition(pos);
    // The clamp uses up the whole frame: no move, turn or animation change happens in it.
    return;
  }
  const engine::Vec2 axes = stick();
  const engine::Vec3 direction(axes.x, 0.0f, -axes.y);
  if (engine::CharacterMover* mover = controller.get())
    mover->move(direction * static_cast<float>(world().time().deltaTime()) * playerSpeed);
  // Judged by the mover's velocity, not by the stick; without a mover the character counts as
  // standing.
  const bool walking = controller && glm::length(controller->velocity()) >= kWalkingSpeed;
  // The character can still be moving with the stick at rest. A zero direction would give atan2(0,
  // 0) = 0 and turn it to +Z, so the last facing is kept. Stick fully up gives (1, 0, 0) and
  // atan2(1, 0), a quarter turn to +X.
  if (walking && glm::length(direction) > 0.0f) {
    // Faces the stick's direction at once: the engine's forward is +Z, so the turn about Y is atan2(x, z).
    self.setRotation(glm::angleAxis(std::atan2(direction.x, direction.z), engine::Vec3(0, 1, 0)));
  }
  SetAnimation(walking ? AnimationType_MainCharacter::Walking : AnimationType_MainCharacter::idle);
}

void MainCharacterCotroller::SetAnimation(AnimationType_MainCharacter animType) {
  const bool holding = PlayerCurrentStat.currentStat == Player_stat::holding;
  SetAnimation(enumValue(CarryingAnimation(animType, holding)));
}

void MainCharacterCotroller::SetAnimation(int animValue) {
  if (engine::Animator* animator = anim.get()) animator->setInteger(animVal_, animValue);
}

// Sets the carry state and the hand item together; DropPickupObject undoes both.
void MainCharacterCotroller::PickupObjectTrigger(Holding_item item) {
  setCharcterStat(Player_stat::holding);
  PlayerCurrentStat.SetHoldingItem(item);
}

void MainCharacterCotroller::DropPickupObject() {
  setCharcterStat(Player_stat::normal);
  PlayerCurrentStat.SetHoldingItem(Holding_item::none);
}

// The text is set before the bubble appears. Nothing here hides it after a time: it stays until
// DisableSpeechBuble is called.
void MainCharacterCotroller::EnableSpeechBuble(const std::string& str) {
  if (engine::WorldLabel* label = text.get()) label->text = str;
  if (engine::GameObject* bubble = speechBubbleObject.get()) bubble->setActive(true);
}

void MainCharacterCotroller::DisableSpeechBuble() {
  engine::GameObject* bubble = speechBubbleObject.get();
  if (bubble && bubble->activeInHierarchy()) bubble->setActive(false);
}

StackController* MainCharacterCotroller::getStackController() { return stackController.get(); }

void MainCharacterCotroller::describe(engine::TypeDescriber<MainCharacterCotroller>& d) {
  d.field("controller", &MainCharacterCotroller::controller)
      .field("joystick_input", &MainCharacterCotroller::joystick_input)
      .field("anim", &MainCharacterCotroller::anim)
      .field("stackController", &MainCharacterCotroller::stackController)
      .field("playerSpeed", &MainCharacterCotroller::playerSpeed)
      .field("playerMovement", &MainCharacterCotroller::playerMovement)
      .field("PlayerCurrentStat", &MainCharacterCotroller::PlayerCurrentStat)
      .field("currency_enterPos", &MainCharacterCotroller::currency_enterPos)
      .field("pos", &MainCharacterCotroller::pos)
      .field("speechBubbleObject", &MainCharacterCotroller::speechBubbleObject)
      .field("text", &MainCharacterCotroller::text)
      .method("DisableSpeechBuble", &MainCharacterCotroller::DisableSpeechBuble)
      .method("DropPickupObject", &MainCharacterCotroller::DropPickupObject)
      .method("EnableSpeechBuble", &MainCharacterCotroller::EnableSpeechBuble);
}

WOOLWOOD_COMPONENT(MainCharacterCotroller)

}  // namespace Generic
