#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/Joystick.h"
#include "engine/view/WorldLabel.h"
#include "game/Generic/EnumClass.h"
#include "game/player/IGameCharacter.h"
#include "game/player/Player_CurrentStat.h"

namespace Generic {

class StackController;

// The player's character: walks with the on-screen stick, idles and walks with the carrying
// animations while its stack is loaded, shows a tool in its hand while harvesting and a speech
// bubble for short notifications. Reached everywhere as GameManager::player_main.
//
// The stick's mapping to the ground is fixed: up walks towards world +X, right towards world -Z
// (the main camera looks along +X).
class MainCharacterCotroller : public engine::Behaviour, public IGameCharacter {
 public:
  // Above this height a frame only puts the character back on the floor.
  static constexpr float kFloorClampHeight = 0.15f;
  // Below this speed the character counts as standing.
  static constexpr float kWalkingSpeed = 0.1f;

  engine::Ref<engine::CharacterMover> controller;  // taken from the own object at creation
  engine::Ref<engine::Joystick> joystick_input;    // names the axes read from the input model
  engine::Ref<engine::Animator> anim;              // gets the int "anim_val"
  engine::Ref<StackController> stackController;
  float playerSpeed = 2.0f;  // world units per second at a full stick
  bool playerMovement = true;
  Player_CurrentStat PlayerCurrentStat;
  engine::Ref<engine::Transform> currency_enterPos;  // where collected cash flies to
  engine::Vec3 pos{0.0f};                            // scratch of the floor clamp
  engine::Ref<engine::GameObject> speechBubbleObject;
  engine::Ref<engine::WorldLabel> text;  // the bubble's text

  // Idle and walking become their carrying forms while the stack is loaded; any other value is
  // written as it is.
  void SetAnimation(AnimationType_MainCharacter animType);
  // Writes the value to "anim_val" without mapping.
  void SetAnimation(int animValue);

  void PickupObjectTrigger(Holding_item item);
  void DropPickupObject();
  void EnableSpeechBuble(const std::string& str);
  void DisableSpeechBuble();

  StackController* getStackController() override;
  void setCharcterStat(Player_stat stat) override { PlayerCurrentStat.currentStat = stat; }
  std::string getTag() override { return gameObject().tag(); }

  static void describe(engine::TypeDescriber<MainCharacterCotroller>& d);

 protected:
  void awake() override;
  void update() override;

 private:
  // The stick as (vertical, horizontal), each in [-1, 1].
  engine::Vec2 stick() const;

  engine::AnimatorParameter animVal_{"anim_val"};  // set every frame: found once per animator
};

}  // namespace Generic
