#include "engine/anim/controllers/BoxAnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/controllers/PoseMath.h"

namespace engine {

BoxAnimatorController::BoxAnimatorController() : AnimatorController("Box") {
  closeTrigger_ = declare("close_box", AnimatorParameterType::Trigger);
  declare(std::string(kSpeedParameter), AnimatorParameterType::Float, 1.0f);
  lid_ = addPart("Lid");
  open_ = addState("Open", 1.0, true);
  close_ = addState("Close", 0.5, false);
  closed_ = addState("Closed", 1.0, true);
  markSteady({open_, closed_});  // closing ends with its clip
}

void BoxAnimatorController::update(Animator& a) const {
  if (a.consumeTrigger(closeTrigger_)) {
    // A box already shut stays shut; only an open one plays the clip.
    if (a.state() == open_) a.play(close_);
  } else if (a.state() == close_ && a.stateFinished()) {
    a.goTo(closed_);
  }
}

void BoxAnimatorController::writePose(const Animator& a, std::vector<PartPose>& poses) const {
  float angle = 0.0f;
  if (a.state() == open_) {
    angle = kOpenDegrees;
  } else if (a.state() == close_) {
    // Ease-out with overshoot: the lid slams a little past shut and settles.
    const double f = std::min(1.0, a.normalizedTime());
    constexpr double kBack = 1.70158;
    const double g = f - 1.0;
    const double eased = 1.0 + (kBack + 1.0) * g * g * g + kBack * g * g;
    angle = kOpenDegrees * static_cast<float>(1.0 - eased);
  }
  poses[lid_].rotation = pose::aboutX(angle);
}

}  // namespace engine
