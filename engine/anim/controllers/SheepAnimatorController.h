#pragma once

#include "engine/anim/AnimatorController.h"

namespace engine {

// "Sheep": a sheep of a pen, scaling its part "Wool" and bobbing its part "Body".
//   Full   full fleece, breathing (the entry state);
//   Grow   the fleece grows from shorn to full over kGrowLength seconds at speed 1, then Full;
//   Cut    shearing: the fleece shrinks with a shiver in 1 s, then Shorn;
//   Shorn  short fleece until it grows again.
// Inputs share the names of the tree's so one handler drives either: triggers "grow" and "reGrow",
// or bool "Growth" switching on, start Grow; bool "Cutting" switching on, or trigger "fall" (the
// fleece comes off), start Cut; bool "Shake_bool" makes the body shiver; "speedMultiplayer" scales
// the clips.
class SheepAnimatorController : public AnimatorController {
 public:
  static constexpr double kGrowLength = 4.582;
  static constexpr float kShornScale = 0.35f;

  SheepAnimatorController();
  void update(Animator& animator) const override;
  void writePose(const Animator& animator, std::vector<PartPose>& poses) const override;

 private:
  int full_, grow_, cut_, shorn_;
  int growTrigger_, fallTrigger_, reGrowTrigger_, shakeBool_, growthBool_, cuttingBool_;
  int wool_, body_;
};

}  // namespace engine
