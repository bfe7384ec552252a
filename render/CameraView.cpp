/*
 * Fills the frame's view from the main camera, or from a fixed viewpoint when there is none; both
 * paths meet at the final matrix product.
 */
#include "render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/view/Camera.h"

namespace render {

namespace {

// Looking down at the origin from above and behind, the way the game's cameras sit.
CameraView fallbackView(float aspect) {
  CameraView v;
  v.position = engine::Vec3(0, 10, -10);
  v.forward = glm::normalize(-v.position);
  v.right = engine::Vec3(1, 0, 0);
  // Forward is about (0, -0.71, 0.71), so this order of operands gives (0, 0.71, 0.71); swapping
  // them would point up downwards.
  v.up = glm::cross(v.forward, v.right);
  v.view = engine::Camera::eyeMatrix(v.position, v.right, v.up, v.forward);
  v.projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
  return v;
}

}  // namespace

CameraView CameraView::of(const engine::World& world, float aspect) {
  const engine::Camera* camera = engine::Camera::main(world);
  CameraView v;
  if (!camera) {
    v = fallbackView(aspect);
  } else {
    const engine::Transform& t = camera->transform();
    v.view = camera->viewMatrix();
    v.projection = camera->projectionMatrix(aspect);
    v.position = t.position();
    v.right = t.right();
    v.up = t.up();
    v.forward = t.forward();
    v.clearColor = camera->clearColor;
  }
  // With the projection on the left, a point goes to eye space first and then to clip space.
  v.viewProjection = v.projection * v.view;
  return v;
}

}  // namespace render
