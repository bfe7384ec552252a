#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Types.h"

namespace engine {
class Joystick;
class World;
}  // namespace engine

namespace Generic {

// A finger on the on-screen stick: walks the character towards a point along a path planned on the
// navigation grid, by the same pointer events a player's finger makes. The stick's up moves the
// character towards world +X and its right towards world -Z (the character's own mapping), so a
// wanted direction (dx, dz) is a finger offset of (-dz, dx) on screen.
//
// When the character makes no headway (a solid thing the grid does not know, another character) it
// steps aside for a moment and plans again.
class StickDriver {
 public:
  static constexpr int kFinger = 7;        // a pointer id the mouse (0) never uses
  static constexpr float kRadius = 0.45f;  // the character's, with a little room
  static constexpr double kReplanSeconds = 0.5;
  static constexpr float kCornerReached = 0.25f;
  static constexpr double kStuckCheckSeconds = 0.6;
  static constexpr float kStuckDistance = 0.12f;
  static constexpr double kSidestepSeconds = 0.45;

  // Pushes the stick towards `target` this frame. `stickAt` is a point in the stick's touch area.
  void walk(engine::World& world, engine::Joystick* stick, engine::Vec3 from, engine::Vec3 target,
            engine::Vec2 stickAt, double now);
  // Lifts the finger (if it is down).
  void release(engine::World& world);

 private:
  void plan(engine::World& world, engine::Vec3 from, engine::Vec3 target, double now);
  engine::Vec3 heading(engine::World& world, engine::Vec3 from, engine::Vec3 target, double now);
  void watchProgress(engine::Vec3 from, double now);

  bool down_ = false;
  engine::Vec2 anchor_{0.0f};
  engine::Vec2 lastFinger_{0.0f};
  std::vector<engine::Vec3> corners_;
  std::size_t next_ = 0;
  engine::Vec3 plannedTarget_{0.0f};
  double plannedAt_ = -1e9;
  engine::Vec3 checkedAt_{0.0f};
  double checkedTime_ = -1e9;
  double sidestepUntil_ = -1e9;
  engine::Vec3 sidestep_{0.0f};
  int sidesteps_ = 0;
};

}  // namespace Generic
