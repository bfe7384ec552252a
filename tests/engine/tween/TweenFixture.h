#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine::testing {

inline constexpr double kFrame = 1.0 / 60;

// A world with its tween system, stepped at 60 frames a second.
class TweenTest : public ::testing::Test {
 protected:
  void frames(int count) {
    for (int i = 0; i < count; ++i) world.step(kFrame);
  }

  World world;
  TweenSystem& tweens = TweenSystem::of(world);
};

}  // namespace engine::testing
