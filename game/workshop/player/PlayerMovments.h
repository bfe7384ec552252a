#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/Joystick.h"
#include "game/workshop/money/CashCounter.h"

namespace workshop {

// The workshop character's walking: a constant speed once the stick is pushed at least halfway,
// smooth turning towards the way it walks, and back to its last facing when the stick is let go.
// The stick's mapping is fixed: right walks towards world -X, up towards world -Z (the workshop
// camera looks along -Z). Other props freeze the character through canMove, MaxSpeed and
// rotation_speed.
class PlayerMovments : public engine::Behaviour {
 public:
  static constexpr float kFullPush = 0.5f;
  // The facing taken after a last wood put-down: the angles (0, 180, 0) read as radians.
  static engine::Quat idleFacing();

  float MaxSpeed = 10.0f;
  float rotation_speed = 10.0f;
  engine::Ref<money::CashCounter> counter;
  bool dropWood = false;
  bool pickTable = false;
  float speed = 0.0f;
  bool canMove = true;
  engine::Vec3 velocity{0.0f};
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<engine::CharacterMover> controller;
  engine::Ref<engine::Animator> anim;
  engine::Quat lastrot = engine::identityRotation();
  float yaxies = 0.0f;
  engine::Ref<engine::GameObject> hand;

  // Throws a cash bundle from over the character's head to `p` (a pay pad's receiving point).
  void giveCash(engine::Transform& p);
  // Shows the stick one frame later.
  void StartGame();
  // Holds the character still and unable to turn (a work animation plays).
  void freeze();
  // Lets it walk again at the given top speed and turning rate.
  void release(float maxSpeed, float turnRate);

  static void describe(engine::TypeDescriber<PlayerMovments>& d);

 protected:
  void awake() override;
  void update() override;

 private:
  engine::Routine showStick();
  engine::Vec2 stick() const;
  void turnTowards(engine::Quat target, float dt);

  engine::AnimatorParameter speedFloat_{"Speed"};  // set every frame: found once per animator
};

}  // namespace workshop
