#pragma once

#include <array>

#include "engine/anim/AnimatorController.h"

namespace engine {

// "Character": people of the game (the player, customers, workers). Clips move the parts "Body",
// "Head", "LeftArm", "RightArm", "LeftLeg" and "RightLeg" (missing parts are skipped); the arms hang
// from the shoulders and ride the body's bob, the legs swing from the hips:
//   Idle       breathing, a slow look round;  Walk      a bob per step, arms and legs swinging in turn;
//   CarryIdle  arms held forward;             CarryWalk bob, shorter steps, the arms held forward;
//   Work       a chopping swing of the right arm on braced legs (loops);
//   Pickup     a short bend to pick something up, then carrying;  Drop  a short bend, then empty hands.
//
// Inputs, in this order of precedence:
// - triggers "pickup" (plays Pickup), "carrying", "CarryWood", "CarryTable", "HandsStillCarrying",
//   and bool "CarryWood" each time it is set on, latch carrying on; triggers "DropWood", "DropTable"
//   (play Drop), "idle", "HandsEmpty", and bool "HandsEmpty" each time it is set on, latch it off:
//   the latest sign wins, whatever a bool still holds;
// - int "anim_val": 0 idle, 1 walking, 2 idle carrying, 3 walking carrying, 4 and up working;
// - bools "CutTree", "HitAnim", "ShredAnim", "PlantTree", "sheep" mean working; bool "idle" stops walking;
// - floats "Speed" and "speed" at 0.1 or more mean walking; "carryWalk" above 0.5 means carrying;
// - float "speedMultiplayer" scales every clip.
class CharacterAnimatorController : public AnimatorController {
 public:
  CharacterAnimatorController();
  void update(Animator& animator) const override;
  void writePose(const Animator& animator, std::vector<PartPose>& poses) const override;

  static constexpr float kWalkingSpeed = 0.1f;

 private:
  int idle_, walk_, carryIdle_, carryWalk_, work_, pickup_, drop_;
  // Parameters, memory and parts, by the indices their declarations gave.
  int animVal_, speedUpper_, speedLower_, carryWalkFloat_, carryWoodBool_, handsEmptyBool_, idleBool_;
  std::array<int, 5> workBools_;
  int pickupTrigger_;
  std::array<int, 4> carryOnTriggers_;
  std::array<int, 2> carryOffTriggers_;
  std::array<int, 2> dropTriggers_;
  int carryingLatch_;
  int body_, leftArm_, rightArm_, leftLeg_, rightLeg_, head_;
};

}  // namespace engine
