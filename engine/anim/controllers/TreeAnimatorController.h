#pragma once

#include "engine/anim/AnimatorController.h"

namespace engine {

// "Tree": a tree of a grove, moving its part "Model".
//   Grown   full size, swaying gently (the entry state);
//   Grow    from sapling to full size in three stages over kGrowLength seconds at speed 1, then Grown;
//   Shake   wobbling, while "Shake_bool" or "Cutting" is on (from Grown);
//   Fall    tipping over in 1.2 s, then Fallen, lying on its side until it grows again.
// Inputs: triggers "grow" and "reGrow", or bool "Growth" switching on, start Grow; trigger "fall"
// starts Fall (a fall wins over a growth asked for in the same frame); float "speedMultiplayer"
// scales the clips (growth time = kGrowLength / speedMultiplayer).
class TreeAnimatorController : public AnimatorController {
 public:
  static constexpr double kGrowLength = 4.582;
  // Scale of the model at the start of growth and after each of its three stages.
  static constexpr float kStageScales[4] = {0.05f, 0.4f, 0.7f, 1.0f};

  TreeAnimatorController();
  void update(Animator& animator) const override;
  void writePose(const Animator& animator, std::vector<PartPose>& poses) const override;

  // The model's scale at `fraction` (0..1) of the growth clip.
  static float growthScale(double fraction);

 private:
  int grown_, grow_, shake_, fall_, fallen_;
  int growTrigger_, fallTrigger_, reGrowTrigger_, shakeBool_, growthBool_, cuttingBool_;
  int model_;
};

}  // namespace engine
