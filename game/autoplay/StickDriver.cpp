#include "game/autoplay/StickDriver.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/ui/Joystick.h"

namespace Generic {

namespace {

// How far the finger moves from where it landed, on a 960-pixel-high screen: beyond the stick's
// reach, so the character walks at full speed.
constexpr float kFingerReach = 140.0f;

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0.0f, v.z}; }

float distanceXZ(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

engine::Vec3 unitXZ(engine::Vec3 v) {
  const float length = std::hypot(v.x, v.z);
  return length > 1e-4f ? engine::Vec3(v.x / length, 0.0f, v.z / length) : engine::Vec3(0.0f);
}

}  // namespace

void StickDriver::walk(engine::World& world, engine::Joystick* stick, engine::Vec3 from, engine::Vec3 target,
                       engine::Vec2 stickAt, double now) {
  engine::Input& input = engine::Input::of(world);
  if (!stick || !stick->isActiveAndEnabled()) {
    release(world);
    return;
  }
  // The stick let go of the finger (the interface was switched off for a button's press effect):
  // lift it, and put it down again next frame.
  if (down_ && !stick->held()) {
    input.pointerUp(kFinger, lastFinger_);
    down_ = false;
    return;
  }
  if (!down_) {
    anchor_ = stickAt;
    lastFinger_ = anchor_;
    input.pointerDown(kFinger, anchor_);
    down_ = true;
    return;
  }
  watchProgress(from, now);
  const engine::Vec3 direction = heading(world, from, target, now);
  const float reach = kFingerReach * input.screenSize().y / engine::Input::kDefaultScreenHeight;
  const engine::Vec2 finger = anchor_ + engine::Vec2(-direction.z, direction.x) * reach;
  if (finger != lastFinger_) {
    input.pointerMove(kFinger, finger);
    lastFinger_ = finger;
  }
}

void StickDriver::release(engine::World& world) {
  if (!down_) return;
  engine::Input::of(world).pointerUp(kFinger, lastFinger_);
  down_ = false;
  checkedTime_ = -1e9;
}

void StickDriver::plan(engine::World& world, engine::Vec3 from, engine::Vec3 target, double now) {
  corners_.clear();
  next_ = 0;
  plannedTarget_ = target;
  plannedAt_ = now;
  engine::NavigationSystem::of(world).plan(flat(from), flat(target), kRadius, corners_);
}

engine::Vec3 StickDriver::heading(engine::World& world, engine::Vec3 from, engine::Vec3 target, double now) {
  if (now < sidestepUntil_) return sidestep_;
  if (distanceXZ(target, plannedTarget_) > 0.3f || now - plannedAt_ > kReplanSeconds)
    plan(world, from, target, now);
  while (next_ < corners_.size() && distanceXZ(from, corners_[next_]) < kCornerReached) ++next_;
  // Past the path's last corner (or with no path at all), straight on to the target.
  const engine::Vec3 aim = next_ < corners_.size() ? corners_[next_] : target;
  return unitXZ(aim - from);
}

// Every little while: has the character moved? If not, step aside at right angles to where it was
// going (alternating sides), then plan afresh.
void StickDriver::watchProgress(engine::Vec3 from, double now) {
  if (now < sidestepUntil_) return;
  if (now - checkedTime_ < kStuckCheckSeconds) return;
  const bool stuck = checkedTime_ > -1e8 && distanceXZ(from, checkedAt_) < kStuckDistance;
  checkedAt_ = from;
  checkedTime_ = now;
  if (!stuck) return;
  const engine::Vec3 going =
      next_ < corners_.size() ? unitXZ(corners_[next_] - from) : unitXZ(plannedTarget_ - from);
  const float side = (sidesteps_ % 2 == 0) ? 1.0f : -1.0f;
  sidestep_ = engine::Vec3(-going.z * side, 0.0f, going.x * side);
  if (std::hypot(sidestep_.x, sidestep_.z) < 0.5f) sidestep_ = {side, 0.0f, 0.0f};
  sidestepUntil_ = now + kSidestepSeconds;
  plannedAt_ = -1e9;
  ++sidesteps_;
}

}  // namespace Generic
