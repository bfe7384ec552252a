/*
 * Turns one bool into a cycle of four states. update picks the state from the bool and from the
 * end of Grow or Fall, and writePose turns the state and its time into the scale or rotation of
 * the one part. The running state lives in the Animator; the controller keeps only ids.
 */
#include "game/workshop/anim/WorkshopTreeController.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/anim/controllers/PoseMath.h"

namespace workshop {

namespace pose = engine::pose;
using T = engine::AnimatorParameterType;

WorkshopTreeController::WorkshopTreeController() : AnimatorController("WorkshopTree") {
  plantedBool_ = declare("CutTree", T::Bool);
  declare(std::string(kSpeedParameter), T::Float, 1.0f);
  model_ = addPart("Model");
  bare_ = addState("Bare", 1.0, true);
  grow_ = addState("Grow", kGrowSeconds, false);
  grown_ = addState("Grown", 3.0, true);
  fall_ = addState("Fall", kFallSeconds, false);
}

void WorkshopTreeController::update(engine::Animator& a) const {
  const bool planted = a.getBool(plantedBool_);
  const int s = a.state();
  // A tree replanted while falling grows at once, without passing through Bare.
  if (planted && (s == bare_ || s == fall_)) {
    a.play(grow_);
  } else if (!planted && (s == grow_ || s == grown_)) {
    a.play(fall_);
  } else if (s == grow_ && a.stateFinished()) {
    a.goTo(grown_);
  } else if (s == fall_ && a.stateFinished()) {
    a.goTo(bare_);
  }
}

void WorkshopTreeController::writePose(const engine::Animator& a,
                                       std::vector<engine::PartPose>& poses) const {
  engine::PartPose& model = poses[static_cast<std::size_t>(model_)];
  const int s = a.state();
  // Capped so the end pose holds: a time of 1.1 would otherwise tip the tree to 108.9 degrees.
  const float f = static_cast<float>(std::min(1.0, a.normalizedTime()));
  if (s == bare_) {
    // The same scale at which Fall ends, so the change to Bare does not show.
    model.scale = engine::Vec3(0.001f);
  } else if (s == grow_) {
    model.scale = engine::Vec3(pose::lerp(0.1f, 1.0f, pose::smooth(f)));
  } else if (s == grown_) {
    model.rotation = pose::aboutZ(1.5f * pose::wave(a.clipTime(), 3.0));
  } else if (s == fall_) {
    // Squaring makes the fall speed up: 22.5 degrees at half time, 57.6 at 0.8 and 90 at the end.
    // The model shrinks only in the last fifth, to about half size at 0.9.
    model.rotation = pose::aboutX(90.0f * f * f);
    model.scale = engine::Vec3(f < 0.8f ? 1.0f : pose::lerp(1.0f, 0.001f, (f - 0.8f) / 0.2f));
  }
}

namespace {
// The workshop's own animator controllers join the engine's at start-up.
[[maybe_unused]] const bool registered = [] {
  engine::AnimatorControllerRegistry::instance().add(std::make_unique<WorkshopTreeController>());
  return true;
}();
}  // namespace

}  // namespace workshop
