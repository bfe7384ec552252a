#include "tests/game/workshop/support/WorkshopPilot.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"

namespace workshop::test {

namespace {
// Directions are held in steps of 4 degrees, so that a recording holds a move only when the way changes.
constexpr float kAngleStep = 4.0f * std::numbers::pi_v<float> / 180.0f;
}  // namespace

void WorkshopPilot::hold(engine::Vec2 offset) {
  engine::Input& input = engine::Input::of(world_);
  if (!down_) {
    input.pointerDown(engine::Input::kMousePointer, kStickCentre);
    down_ = true;
    last_ = {0, 0};
    frame();
  }
  if (offset == last_) return;
  input.pointerMove(engine::Input::kMousePointer, kStickCentre + offset);
  last_ = offset;
}

void WorkshopPilot::release() {
  if (!down_) return;
  engine::Input::of(world_).pointerUp(engine::Input::kMousePointer, kStickCentre + last_);
  down_ = false;
}

bool WorkshopPilot::walkTo(engine::Vec3 target, float near, double timeout) {
  const double end = world_.time().time() + timeout;
  while (world_.time().time() < end) {
    engine::Vec3 gap = target - character_.position();
    gap.y = 0;
    if (glm::length(gap) <= near) {
      release();
      frame();
      return true;
    }
    // The stick pushes against the walk: the world way (x, z) needs the stick at (-x, -z).
    const float angle = std::round(std::atan2(-gap.z, -gap.x) / kAngleStep) * kAngleStep;
    hold(engine::Vec2(std::cos(angle), std::sin(angle)) * kStickRadius);
    frame();
  }
  release();
  return false;
}

bool WorkshopPilot::waitUntil(const std::function<bool()>& done, double timeout) {
  release();
  const double end = world_.time().time() + timeout;
  while (world_.time().time() < end) {
    if (done()) return true;
    frame();
  }
  return done();
}

void WorkshopPilot::wait(double seconds) {
  release();
  const double end = world_.time().time() + seconds - 1e-9;
  while (world_.time().time() < end) frame();
}

}  // namespace workshop::test
