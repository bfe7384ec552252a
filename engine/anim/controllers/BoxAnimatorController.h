#pragma once

#include "engine/anim/AnimatorController.h"

namespace engine {

// "Box": a packing box whose part "Lid" swings shut.
//   Open    lid thrown back (the entry state);
//   Close   the lid shuts with a small bounce in 0.5 s (trigger "close_box"), then Closed.
class BoxAnimatorController : public AnimatorController {
 public:
  static constexpr float kOpenDegrees = -120.0f;

  BoxAnimatorController();
  void update(Animator& animator) const override;
  void writePose(const Animator& animator, std::vector<PartPose>& poses) const override;

 private:
  int open_, close_, closed_;
  int closeTrigger_, lid_;
};

}  // namespace engine
