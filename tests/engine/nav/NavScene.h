#pragma once

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Types.h"
#include "engine/nav/NavAgent.h"

namespace engine::testing {

constexpr double kNavFrame = 1.0 / 60;

// Builds small navigation scenes in code: floors, crates and agents.
class NavScene {
 public:
  explicit NavScene(World& world) : world_(world) {}

  GameObject& floor(Vec3 centre, Vec2 size, const std::string& name = "Floor");
  // A crate standing on the floor at `centre` (x, z), `size` high and wide.
  GameObject& crate(Vec3 centre, Vec3 size, const std::string& name = "Crate");
  NavAgent& agent(Vec3 position, const std::string& name = "Walker");

  // Steps frames until `done` holds or `seconds` have passed; `each` runs after every frame.
  // Returns the number of frames stepped.
  int run(double seconds, const std::function<bool()>& done = {}, const std::function<void()>& each = {});

 private:
  World& world_;
};

// Straight-line distance in the XZ plane.
float flatDistance(Vec3 a, Vec3 b);

}  // namespace engine::testing
