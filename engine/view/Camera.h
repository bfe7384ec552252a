#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

class World;

// A perspective eye on the scene, placed and turned by its object: it looks along the object's
// forward (+Z) axis with the object's up (+Y) at the top of the screen and its right (+X) on the
// right. Screen points are pixels from the top-left corner, x to the right, y down.
class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical angle, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Color clearColor{0.55f, 0.74f, 0.86f, 1.0f};

  // The scene's main camera: the first active one tagged "MainCamera", else the first active one.
  static Camera* main(const World& world);

  // World to eye space (OpenGL's: the eye looks down -Z). It mirrors the engine's axes, whose right
  // is up x forward, so triangles that wind counter-clockwise in the scene appear clockwise.
  glm::mat4 viewMatrix() const;
  // The same eye space for an eye at `eye` with the given unit axes.
  static glm::mat4 eyeMatrix(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward);
  glm::mat4 projectionMatrix(float aspect) const;

  // The ray from the eye through a pixel, starting on the near plane.
  Ray screenToWorldRay(Vec2 pixel, Vec2 screenSize) const;
  // The pixel a world point appears at; z is its distance in front of the eye (negative: behind).
  Vec3 worldToScreenPoint(Vec3 world, Vec2 screenSize) const;

  static void describe(TypeDescriber<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor);
  }

 private:
  float tanHalfFieldOfView() const;
};

}  // namespace engine
