/*
 * Drives a two-state wobble from one bool: the constructor keeps the indices it is given, update
 * picks the state, and writePose turns the clip time into a pose. In Idle nothing is written, so
 * the part keeps the pose passed in.
 */
#include "engine/anim/controllers/MachineAnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/controllers/PoseMath.h"

namespace engine {

MachineAnimatorController::MachineAnimatorController() : AnimatorController("Machine") {
  generatingBool_ = declare("GeneratingItem", AnimatorParameterType::Bool);
  declare(std::string(kSpeedParameter), AnimatorParameterType::Float, 1.0f);
  body_ = addPart("Body");
  idle_ = addState("Idle", 1.0, true);
  working_ = addState("Working", 0.4, true);
  markSteady({idle_, working_});
}

void MachineAnimatorController::update(Animator& a) const {
  a.goTo(a.getBool(generatingBool_) ? working_ : idle_);
}

void MachineAnimatorController::writePose(const Animator& a, std::vector<PartPose>& poses) const {
  PartPose& body = poses[body_];
  if (a.state() == working_) {
    const float w = pose::wave(a.clipTime(), 0.4);
    // Height shrinks as width and depth grow: w = 1 gives (1.04, 0.96, 1.04).
    body.scale = Vec3(1.0f + 0.04f * w, 1.0f - 0.04f * w, 1.0f + 0.04f * w);
    body.rotation = pose::aboutZ(2.0f * pose::wave(a.clipTime(), 0.8));
  }
}

}  // namespace engine
