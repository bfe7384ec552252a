/*
 * Turns growth and shearing signals into a fleece scale and a body shiver. Each update gathers the
 * signals first, then starts a clip or moves on from a finished one; writePose only reads the
 * resulting state and times, so it changes nothing in the animator.
 */
#include "engine/anim/controllers/SheepAnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/controllers/PoseMath.h"

namespace engine {

SheepAnimatorController::SheepAnimatorController() : AnimatorController("Sheep") {
  using T = AnimatorParameterType;
  growTrigger_ = declare("grow", T::Trigger);
  fallTrigger_ = declare("fall", T::Trigger);
  reGrowTrigger_ = declare("reGrow", T::Trigger);
  shakeBool_ = declare("Shake_bool", T::Bool);
  growthBool_ = declare("Growth", T::Bool);
  cuttingBool_ = declare("Cutting", T::Bool);
  declare(std::string(kSpeedParameter), T::Float, 1.0f);
  wool_ = addPart("Wool");
  body_ = addPart("Body");
  full_ = addState("Full", 2.0, true);
  grow_ = addState("Grow", kGrowLength, false);
  cut_ = addState("Cut", 1.0, false);
  shorn_ = addState("Shorn", 2.0, true);
  markSteady({full_, shorn_});  // growing and cutting end with their clip
}

void SheepAnimatorController::update(Animator& a) const {
  bool grow = a.consumeTrigger(growTrigger_);
  // The |= matters: with || a trigger already answered by an earlier one would stay unread and
  // could start a second growth later.
  grow |= a.consumeTrigger(reGrowTrigger_);
  grow |= a.boolSwitchedOn(growthBool_);
  bool cut = a.consumeTrigger(fallTrigger_);
  cut |= a.boolSwitchedOn(cuttingBool_);
  // Shearing wins when both are asked for, and the growth request, already consumed above, is
  // dropped.
  if (cut) {
    a.play(cut_);
  } else if (grow) {
    a.play(grow_);
  } else if (a.stateFinished()) {
    a.goTo(a.state() == cut_ ? shorn_ : full_);
  }
}

void SheepAnimatorController::writePose(const Animator& a, std::vector<PartPose>& poses) const {
  const double t = a.clipTime();
  const int s = a.state();
  PartPose &wool = poses[wool_], &body = poses[body_];
  // Capped so that 1 - f below cannot turn negative and bring the shiver back past the clip's end.
  const float f = static_cast<float>(std::min(1.0, a.normalizedTime()));
  if (s == full_) {
    wool.scale = Vec3(1.0f + 0.02f * pose::wave(t, 2.0));
  } else if (s == grow_) {
    // Halfway through the clip smooth gives 0.5, so the scale is 0.35 + 0.65 * 0.5 = 0.675.
    wool.scale = Vec3(pose::lerp(kShornScale, 1.0f, pose::smooth(f)));
  } else if (s == cut_) {
    wool.scale = Vec3(pose::lerp(1.0f, kShornScale, pose::smooth(f)));
    body.rotation = pose::aboutZ(3.0f * pose::wave(t, 0.1) * (1.0f - f));
  } else if (s == shorn_) {
    wool.scale = Vec3(kShornScale);
  }
  // Comes after the state branches because it replaces the rotation that Cut has set.
  if (a.getBool(shakeBool_)) body.rotation = pose::aboutZ(4.0f * pose::wave(a.stateTime(), 0.15));
  body.offset.y = 0.01f * pose::wave(a.stateTime(), 2.0);
}

}  // namespace engine
