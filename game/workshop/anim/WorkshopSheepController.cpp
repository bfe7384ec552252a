/*
 * Drives a sheep's pose from one bool through three states: Shearing while the bool is on, then
 * Shorn, then back to Full. The constructor stores the handles that update uses to choose the
 * state and writePose uses to find the parts. Both methods are const, so what changes while
 * playing sits in the Animator passed in.
 */
#include "game/workshop/anim/WorkshopSheepController.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/anim/controllers/PoseMath.h"

namespace workshop {

namespace pose = engine::pose;
using T = engine::AnimatorParameterType;

WorkshopSheepController::WorkshopSheepController() : AnimatorController("WorkshopSheep") {
  shearingBool_ = declare("sheep", T::Bool);
  declare(std::string(kSpeedParameter), T::Float, 1.0f);
  body_ = addPart("Body");
  wool_ = addPart("Wool");
  full_ = addState("Full", 2.0, true);
  shearing_ = addState("Shearing", 0.2, true);
  shorn_ = addState("Shorn", 4.0, false);
}

void WorkshopSheepController::update(engine::Animator& a) const {
  const bool shearing = a.getBool(shearingBool_);
  const int s = a.state();
  // The bool is tested before the state, so a sheep whose wool is still growing goes back to
  // Shearing as soon as it comes on.
  if (shearing)
    a.goTo(shearing_);
  else if (s == shearing_)
    a.play(shorn_);
  else if (s == shorn_ && a.stateFinished())
    a.goTo(full_);
}

void WorkshopSheepController::writePose(const engine::Animator& a,
                                        std::vector<engine::PartPose>& poses) const {
  engine::PartPose& body = poses[static_cast<std::size_t>(body_)];
  engine::PartPose& wool = poses[static_cast<std::size_t>(wool_)];
  const int s = a.state();
  if (s == shearing_) {
    body.rotation = pose::aboutZ(4.0f * pose::wave(a.clipTime(), 0.2));
    wool.scale = engine::Vec3(0.9f);
  } else if (s == shorn_) {
    // The scale climbs from 0.3 to 1 over Shorn's 4 seconds, so the wool is full size when update
    // moves on to Full.
    wool.scale = engine::Vec3(pose::lerp(0.3f, 1.0f, pose::smooth(a.normalizedTime())));
  } else {
    body.offset.y = 0.01f * pose::wave(a.clipTime(), 2.0);
  }
}

namespace {
[[maybe_unused]] const bool registered = [] {
  engine::AnimatorControllerRegistry::instance().add(std::make_unique<WorkshopSheepController>());
  return true;
}();
}  // namespace

}  // namespace workshop
