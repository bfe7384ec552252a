#pragma once

#include <vector>

#include "engine/anim/AnimatorController.h"

namespace workshop {

// "WorkshopTree": the workshop's planted tree, moving its part "Model".
//   Bare    no tree (the entry state): the model is shrunk to nothing;
//   Grow    grows from a sapling in 2 s once the bool "CutTree" is on (planted), then Grown;
//   Grown   full size, swaying;
//   Fall    tips over in 1.2 s once "CutTree" goes off (cut), then Bare.
// A scene hangs the log pile's growth on the end of Fall (an animation event calling setWoodCut).
class WorkshopTreeController : public engine::AnimatorController {
 public:
  static constexpr double kGrowSeconds = 2.0;
  static constexpr double kFallSeconds = 1.2;

  WorkshopTreeController();
  void update(engine::Animator& animator) const override;
  void writePose(const engine::Animator& animator, std::vector<engine::PartPose>& poses) const override;

 private:
  int plantedBool_, model_;
  int bare_, grow_, grown_, fall_;
};

}  // namespace workshop
