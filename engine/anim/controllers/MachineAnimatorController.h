#pragma once

#include "engine/anim/AnimatorController.h"

namespace engine {

// "Machine": a workshop machine whose part "Body" wobbles while it works.
//   Idle     still (the entry state);
//   Working  squash-and-stretch with a rock, looping every 0.4 s, while bool "GeneratingItem" is on.
class MachineAnimatorController : public AnimatorController {
 public:
  MachineAnimatorController();
  void update(Animator& animator) const override;
  void writePose(const Animator& animator, std::vector<PartPose>& poses) const override;

 private:
  int idle_, working_;
  int generatingBool_, body_;
};

}  // namespace engine
