#pragma once

#include <glm/mat4x4.hpp>

#include "engine/math/Types.h"

namespace engine {
class World;
}

namespace render {

// Everything one frame needs to know about the eye, taken from the scene's main camera (or a
// default view over the origin when the scene has none).
struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  engine::Vec3 position{0.0f};
  engine::Vec3 right{1, 0, 0};
  engine::Vec3 up{0, 1, 0};
  engine::Vec3 forward{0, 0, 1};
  engine::Color clearColor{0.55f, 0.74f, 0.86f, 1.0f};

  static CameraView of(const engine::World& world, float aspect);
};

}  // namespace render
