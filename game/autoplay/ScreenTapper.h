#pragma once

#include "engine/math/Types.h"

namespace engine {
class World;
}

namespace Generic {

// A finger that taps the screen: down on one frame, up on the next, at the same point, as a player
// taps a button or the tap-to-continue panel.
class ScreenTapper {
 public:
  static constexpr int kFinger = 8;  // apart from the stick's finger and the mouse

  // Puts the finger down at `at` (screen pixels, origin bottom-left); ignored while a tap is under way.
  void tap(engine::World& world, engine::Vec2 at);
  // Once per frame: lifts a finger put down on an earlier frame.
  void update(engine::World& world);
  bool busy() const { return down_; }

 private:
  bool down_ = false;
  bool liftNow_ = false;
  engine::Vec2 at_{0.0f};
};

}  // namespace Generic
