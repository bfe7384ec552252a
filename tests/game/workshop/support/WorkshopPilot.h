#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Types.h"

namespace workshop::test {

// Plays the workshop with a finger on the on-screen stick, as a person would: it holds the stick
// towards a target until the character gets there, and lets go to stand. It steers by what it
// sees, so it is used to make recordings (--record-input style JSON Lines) that tests then replay
// blind. The stick's mapping is the workshop's: right walks towards world -X, up towards -Z.
class WorkshopPilot {
 public:
  static constexpr engine::Vec2 kStickCentre{270, 250};  // pixels from the bottom-left
  static constexpr float kStickRadius = 75;              // the stick's radius at 540 x 960

  WorkshopPilot(engine::World& world, engine::Transform& character) : world_(world), character_(character) {}

  // Walks until the character stands within `near` of `target` (ground distance); false on timeout.
  bool walkTo(engine::Vec3 target, float near = 0.25f, double timeout = 30);
  // Lets go of the stick and plays frames until `done` holds; false on timeout.
  bool waitUntil(const std::function<bool()>& done, double timeout);
  void wait(double seconds);
  void release();

 private:
  void hold(engine::Vec2 offset);
  void frame() { world_.step(engine::Time::kHeadlessStep); }

  engine::World& world_;
  engine::Transform& character_;
  bool down_ = false;
  engine::Vec2 last_{0.0f};
};

}  // namespace workshop::test
