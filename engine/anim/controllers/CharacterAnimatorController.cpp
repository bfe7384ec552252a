#include "engine/anim/controllers/CharacterAnimatorController.h"

#include <cmath>
#include <iterator>

#include "engine/anim/Animator.h"
#include "engine/anim/controllers/PoseMath.h"

namespace engine {

namespace {
constexpr const char* kCarryOn[] = {"carrying", "CarryWood", "CarryTable", "HandsStillCarrying"};
constexpr const char* kCarryOff[] = {"idle", "HandsEmpty"};
constexpr const char* kDrop[] = {"DropWood", "DropTable"};
constexpr const char* kWorkBools[] = {"CutTree", "HitAnim", "ShredAnim", "PlantTree", "sheep"};
constexpr double kStep = 0.8;         // one walk cycle: two steps
constexpr float kCarryArms = -80.0f;  // arms held forward
}  // namespace

CharacterAnimatorController::CharacterAnimatorController() : AnimatorController("Character") {
  using T = AnimatorParameterType;
  animVal_ = declare("anim_val", T::Int);
  speedUpper_ = declare("Speed", T::Float);
  speedLower_ = declare("speed", T::Float);
  carryWalkFloat_ = declare("carryWalk", T::Float);
  declare(std::string(kSpeedParameter), T::Float, 1.0f);
  for (std::size_t i = 0; i < std::size(kWorkBools); ++i) workBools_[i] = declare(kWorkBools[i], T::Bool);
  carryWoodBool_ = declareBoolAndTrigger("CarryWood");
  handsEmptyBool_ = declareBoolAndTrigger("HandsEmpty");
  idleBool_ = declareBoolAndTrigger("idle");
  for (const char* name : {"pickup", "carrying", "CarryTable", "HandsStillCarrying", "DropWood", "DropTable"})
    declare(name, T::Trigger);
  pickupTrigger_ = parameterIndex("pickup", T::Trigger);
  for (std::size_t i = 0; i < std::size(kCarryOn); ++i)
    carryOnTriggers_[i] = parameterIndex(kCarryOn[i], T::Trigger);
  for (std::size_t i = 0; i < std::size(kCarryOff); ++i)
    carryOffTriggers_[i] = parameterIndex(kCarryOff[i], T::Trigger);
  for (std::size_t i = 0; i < std::size(kDrop); ++i) dropTriggers_[i] = parameterIndex(kDrop[i], T::Trigger);
  carryingLatch_ = addMemory();
  body_ = addPart("Body");
  leftArm_ = addPart("LeftArm");
  rightArm_ = addPart("RightArm");
  leftLeg_ = addPart("LeftLeg");
  rightLeg_ = addPart("RightLeg");
  head_ = addPart("Head");
  idle_ = addState("Idle", 2.0, true);
  walk_ = addState("Walk", kStep, true);
  carryIdle_ = addState("CarryIdle", 2.0, true);
  carryWalk_ = addState("CarryWalk", kStep, true);
  work_ = addState("Work", 0.6, true);
  pickup_ = addState("Pickup", 0.4, false);
  drop_ = addState("Drop", 0.3, false);
  // Only the pick-up and the drop wait for their clip to end.
  markSteady({idle_, walk_, carryIdle_, carryWalk_, work_});
}

void CharacterAnimatorController::update(Animator& a) const {
  // Every trigger is consumed, whatever the state: each one is a one-off change of the hands.
  float& latch = a.memory(carryingLatch_);
  const bool pickup = a.consumeTrigger(pickupTrigger_);
  // The bools are signs too, each time they are set on: "CarryWood" takes something into the hands,
  // "HandsEmpty" empties them. Neither holds the pose by staying on, so a later drop trigger ends the
  // carrying even while "CarryWood" is still on, and a later pick-up shows it again.
  bool carryOn = pickup | a.boolSetOn(carryWoodBool_);
  for (int trigger : carryOnTriggers_) carryOn |= a.consumeTrigger(trigger);
  bool drop = false;
  for (int trigger : dropTriggers_) drop |= a.consumeTrigger(trigger);
  bool carryOff = drop | a.boolSetOn(handsEmptyBool_);
  for (int trigger : carryOffTriggers_) carryOff |= a.consumeTrigger(trigger);
  if (carryOn) latch = 1;
  if (carryOff) latch = 0;  // a drop after a pick-up in the same frame leaves the hands empty
  if (drop)
    a.play(drop_);
  else if (pickup)
    a.play(pickup_);
  if ((a.state() == pickup_ || a.state() == drop_) && !a.stateFinished()) return;

  const int value = a.getInteger(animVal_);
  bool working = value >= 4;
  for (int flag : workBools_) working = working || a.getBool(flag);
  const bool carrying = latch != 0 || value == 2 || value == 3 || a.getFloat(carryWalkFloat_) > 0.5f;
  const float speed = std::max(a.getFloat(speedUpper_), a.getFloat(speedLower_));
  const bool walking = (value == 1 || value == 3 || speed >= kWalkingSpeed) && !a.getBool(idleBool_);

  if (working)
    a.goTo(work_);
  else if (carrying)
    a.goTo(walking ? carryWalk_ : carryIdle_);
  else
    a.goTo(walking ? walk_ : idle_);
}

void CharacterAnimatorController::writePose(const Animator& a, std::vector<PartPose>& poses) const {
  const double t = a.clipTime();
  const int s = a.state();
  PartPose &body = poses[body_], &left = poses[leftArm_], &right = poses[rightArm_];
  PartPose &leftLeg = poses[leftLeg_], &rightLeg = poses[rightLeg_], &head = poses[head_];
  if (s == idle_ || s == carryIdle_) {
    body.offset.y = 0.01f * pose::wave(t, 2.0);
    head.rotation = pose::aboutZ(3.0f * pose::wave(t, 4.0));  // a slow look round
  } else if (s == walk_ || s == carryWalk_) {
    const float step = pose::wave(t, kStep);
    body.offset.y = 0.06f * std::abs(step);
    body.rotation = pose::aboutX(5.0f);
    const float swing = 30.0f * step;
    left.rotation = pose::aboutX(swing);
    right.rotation = pose::aboutX(-swing);
    // Each leg swings against the arm on its side; a shorter stride under a load.
    const float stride = (s == carryWalk_ ? 25.0f : 32.0f) * step;
    leftLeg.rotation = pose::aboutX(-stride);
    rightLeg.rotation = pose::aboutX(stride);
  } else if (s == work_) {
    // Raise over 70 % of the swing, strike in the rest.
    const double phase = t / 0.6;
    const float raise = phase < 0.7 ? pose::smooth(phase / 0.7) : 1.0f - pose::smooth((phase - 0.7) / 0.3);
    right.rotation = pose::aboutX(-130.0f * raise);
    body.rotation = pose::aboutX(8.0f * (1.0f - raise));
    leftLeg.rotation = pose::aboutX(-10.0f);  // a braced stance
    rightLeg.rotation = pose::aboutX(8.0f);
  } else if (s == pickup_ || s == drop_) {
    const float bend = static_cast<float>(std::sin(std::numbers::pi * a.normalizedTime()));
    body.rotation = pose::aboutX(35.0f * bend);
    body.offset.y = -0.1f * bend;
    const float arms = s == pickup_ ? pose::lerp(-60.0f * bend, kCarryArms, pose::smooth(a.normalizedTime()))
                                    : pose::lerp(kCarryArms, 0.0f, pose::smooth(a.normalizedTime()));
    left.rotation = right.rotation = pose::aboutX(arms);
    leftLeg.rotation = rightLeg.rotation = pose::aboutX(-20.0f * bend);  // knees give a little
  }
  if (s == carryIdle_ || s == carryWalk_) left.rotation = right.rotation = pose::aboutX(kCarryArms);
  // The arms hang from the shoulders, which ride the body's bob.
  left.offset.y = right.offset.y = body.offset.y;
}

}  // namespace engine
