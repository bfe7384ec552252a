/*
 * Picks the main camera, builds its matrices and converts between pixels and world points.
 * screenToWorldRay and worldToScreenPoint undo each other through the same half-angle tangent and
 * aspect, so a change to one needs its match in the other. Both flip y because pixels count
 * downwards while the camera's up axis points up.
 */
#include "engine/view/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// A screen without height counts as square, which avoids dividing by zero.
float aspectOf(Vec2 screenSize) { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f; }
}  // namespace

Camera* Camera::main(const World& world) {
  Camera* first = nullptr;
  for (Camera* camera : world.findObjectsOfType<Camera>()) {
    if (!camera->isActiveAndEnabled()) continue;
    if (camera->gameObject().compareTag("MainCamera")) return camera;
    // Only remembered, since a tagged camera later in the list still wins.
    if (!first) first = camera;
  }
  return first;
}

float Camera::tanHalfFieldOfView() const { return std::tan(glm::radians(fieldOfView) * 0.5f); }

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  return eyeMatrix(t.position(), t.right(), t.up(), t.forward());
}

glm::mat4 Camera::eyeMatrix(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward) {
  glm::mat4 view(1.0f);
  // glm is column-major: view[column][row]. Rows are right, up and -forward.
  for (int c = 0; c < 3; ++c) {
    view[c][0] = right[c];
    view[c][1] = up[c];
    view[c][2] = -forward[c];
  }
  // The translation brings the eye to the origin. The forward term is positive because its row is
  // negated: with the eye 5 along forward, a point at 8 gets z = -8 + 5 = -3, in front of the eye.
  view[3][0] = -glm::dot(right, eye);
  view[3][1] = -glm::dot(up, eye);
  view[3][2] = glm::dot(forward, eye);
  return view;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::screenToWorldRay(Vec2 pixel, Vec2 screenSize) const {
  const Transform& t = transform();
  const float tanHalf = tanHalfFieldOfView();
  // Pixel 0 maps to -1 and the full width to 1; an empty screen falls back to the centre.
  const float ndcX = screenSize.x > 0 ? 2.0f * pixel.x / screenSize.x - 1.0f : 0.0f;
  const float ndcY = screenSize.y > 0 ? 1.0f - 2.0f * pixel.y / screenSize.y : 0.0f;
  const Vec3 forward = t.forward();
  const Vec3 direction = glm::normalize(forward + t.right() * (ndcX * tanHalf * aspectOf(screenSize)) +
                                        t.up() * (ndcY * tanHalf));
  // The near plane is measured along forward, so a slanted ray must travel further to reach it:
  // with nearClip 0.3 and a dot product of 0.5, it starts 0.6 from the eye.
  return Ray{t.position() + direction * (nearClip / glm::dot(direction, forward)), direction};
}

Vec3 Camera::worldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  const Transform& t = transform();
  const Vec3 d = world - t.position();
  const float depth = glm::dot(d, t.forward());
  const float tanHalf = tanHalfFieldOfView();
  // Keeps the divisions finite for points level with the eye. The returned z is the unaltered
  // depth, and callers should check it: behind the eye the negative divisor mirrors the pixel,
  // which may still fall on the screen.
  const float safeDepth = std::abs(depth) < 1e-6f ? 1e-6f : depth;
  const float ndcX = glm::dot(d, t.right()) / (safeDepth * tanHalf * aspectOf(screenSize));
  const float ndcY = glm::dot(d, t.up()) / (safeDepth * tanHalf);
  return Vec3((ndcX + 1.0f) * 0.5f * screenSize.x, (1.0f - ndcY) * 0.5f * screenSize.y, depth);
}

WOOLWOOD_COMPONENT(Camera)

}  // namespace engine
