// A spinner keeps the turn of a frame from one frame to the next: a change of speed, axis or frame
// length must still turn the object by exactly the new amount from that frame on.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "game/sample/Spinner.h"

namespace Generic {
namespace {

TEST(Spinner, EveryChangeOfSpeedAxisOrFrameTurnsByTheNewAmountAtOnce) {
  engine::World world;
  engine::GameObject& arrow = world.createObject("Arrow");
  Spinner& spinner = *arrow.addComponent<Spinner>();
  spinner.degreesPerSecond = 120.0f;
  double frame = 1.0 / 60;
  world.step(frame);  // the first frame starts it

  struct Case {
    const char* change;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"another speed", [&] { spinner.degreesPerSecond = -45.0f; }},
      {"another axis", [&] { spinner.axis = engine::Vec3(1, 1, 0); }},
      {"an axis of another length only", [&] { spinner.axis = engine::Vec3(2, 2, 0); }},
      {"a longer frame", [&] { frame = 1.0 / 30; }},
      {"no speed", [&] { spinner.degreesPerSecond = 0.0f; }},
  };
  for (const Case& c : cases) {
    c.make();
    for (int i = 0; i < 3; ++i) {
      const engine::Quat before = arrow.transform().localRotation();
      world.step(frame);
      const float angle =
          glm::radians(spinner.degreesPerSecond * static_cast<float>(world.time().deltaTime()));
      const engine::Quat expected =
          glm::normalize(glm::angleAxis(angle, glm::normalize(spinner.axis)) * before);
      const engine::Quat turned = arrow.transform().localRotation();
      EXPECT_EQ(std::memcmp(&turned, &expected, sizeof turned), 0) << c.change << ", frame " << i;
    }
  }
}

}  // namespace
}  // namespace Generic
