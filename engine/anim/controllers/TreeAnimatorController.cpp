/*
 * Runs a tree through growing, standing, shaking and falling. The constructor registers inputs,
 * part and states; update lets a fall or growth request interrupt whatever is playing, and
 * otherwise follows finished clips and the shaking bools. writePose then derives one rotation or
 * scale from the state, with growthScale supplying the stepped growth.
 */
#include "engine/anim/controllers/TreeAnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/controllers/PoseMath.h"

namespace engine {

TreeAnimatorController::TreeAnimatorController() : AnimatorController("Tree") {
  using T = AnimatorParameterType;
  growTrigger_ = declare("grow", T::Trigger);
  fallTrigger_ = declare("fall", T::Trigger);
  reGrowTrigger_ = declare("reGrow", T::Trigger);
  shakeBool_ = declare("Shake_bool", T::Bool);
  growthBool_ = declare("Growth", T::Bool);
  cuttingBool_ = declare("Cutting", T::Bool);
  declare(std::string(kSpeedParameter), T::Float, 1.0f);
  model_ = addPart("Model");
  grown_ = addState("Grown", 3.0, true);
  grow_ = addState("Grow", kGrowLength, false);
  shake_ = addState("Shake", 0.4, true);
  fall_ = addState("Fall", 1.2, false);
  fallen_ = addState("Fallen", 1.0, true);
  markSteady({grown_, shake_, fallen_});  // growing and falling end with their clip
}

// Splits the clip into thirds and eases between neighbouring entries of kStageScales. For example,
// 0.4 gives stages = 1.2, so stage 1 and within 0.2; smooth(0.5) is 0.5, halfway from 0.4 to 0.7,
// which is 0.55.
float TreeAnimatorController::growthScale(double fraction) {
  // Each stage rises over the first 40 % of its third of the clip, then holds.
  const double stages = std::clamp(fraction, 0.0, 1.0) * 3.0;
  // At fraction 1 stages is 3; the cap keeps stage + 1 on the last entry, index 3.
  const int stage = std::min(2, static_cast<int>(stages));
  const double within = stages - stage;
  return pose::lerp(kStageScales[stage], kStageScales[stage + 1], pose::smooth(within / 0.4));
}

void TreeAnimatorController::update(Animator& a) const {
  bool grow = a.consumeTrigger(growTrigger_);
  grow |= a.consumeTrigger(reGrowTrigger_);
  grow |= a.boolSwitchedOn(growthBool_);
  // Read after the growth signals, so a growth asked for in the same update is used up and does
  // not follow the fall.
  const bool fall = a.consumeTrigger(fallTrigger_);
  if (fall) {
    a.play(fall_);
    return;
  }
  if (grow) {
    a.play(grow_);
    return;
  }
  const int s = a.state();
  if (s == fall_ && a.stateFinished()) a.goTo(fallen_);
  if (s == grow_ && a.stateFinished()) a.goTo(grown_);
  // Asks for the state again instead of using s, so a tree that has just finished growing can
  // shake in this same update. Grow, Fall and Fallen ignore the shaking bools.
  if (a.state() == grown_ || a.state() == shake_) {
    const bool shaking = a.getBool(shakeBool_) || a.getBool(cuttingBool_);
    a.goTo(shaking ? shake_ : grown_);
  }
}

void TreeAnimatorController::writePose(const Animator& a, std::vector<PartPose>& poses) const {
  const double t = a.clipTime();
  const int s = a.state();
  PartPose& model = poses[model_];
  if (s == grown_) {
    model.rotation = pose::aboutZ(1.5f * pose::wave(t, 3.0));
  } else if (s == grow_) {
    model.scale = Vec3(growthScale(a.normalizedTime()));
  } else if (s == shake_) {
    model.rotation = pose::aboutZ(6.0f * pose::wave(t, 0.4));
  } else if (s == fall_) {
    const float f = static_cast<float>(std::min(1.0, a.normalizedTime()));
    // Squaring gives 22.5 degrees at half time and 90 at the end, the angle Fallen holds, so the
    // change of state does not jump.
    model.rotation = pose::aboutX(90.0f * f * f);  // gathers speed as it tips
  } else if (s == fallen_) {
    model.rotation = pose::aboutX(90.0f);
  }
}

}  // namespace engine
