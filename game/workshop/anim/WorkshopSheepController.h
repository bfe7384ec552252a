#pragma once

#include <vector>

#include "engine/anim/AnimatorController.h"

namespace workshop {

// "WorkshopSheep": a sheep of the workshop, moving its parts "Body" and "Wool": it jiggles while
// the bool "sheep" is on (being shorn); after, its fleece is a tuft showing the skin and grows back
// over four seconds.
class WorkshopSheepController : public engine::AnimatorController {
 public:
  WorkshopSheepController();
  void update(engine::Animator& animator) const override;
  void writePose(const engine::Animator& animator, std::vector<engine::PartPose>& poses) const override;

 private:
  int shearingBool_, body_, wool_;
  int full_, shearing_, shorn_;
};

}  // namespace workshop
