#pragma once

#include <array>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/math/Types.h"

namespace render {

struct CameraView;

// The sun's depth picture of the part of the world the camera sees: an orthographic view along the
// light, fitted to the camera's footprint on the ground as the light sees it and snapped to whole
// texels so that the shadows' edges keep still while the camera follows the player.
class SunShadowMap {
 public:
  explicit SunShadowMap(int size);
  ~SunShadowMap();
  SunShadowMap(const SunShadowMap&) = delete;
  SunShadowMap& operator=(const SunShadowMap&) = delete;

  // Fits the light's view to what `eye` sees for light travelling along `direction`.
  void fit(const CameraView& eye, engine::Vec3 direction);
  // Binds the map as the target of a depth-only pass and clears it; restores nothing.
  void bindForDrawing() const;

  const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

  // Where the rays through the screen's corners meet the ground (or stop far out), exposed for tests.
  static std::array<engine::Vec3, 4> groundCorners(const CameraView& eye);

 private:
  int size_;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  glm::mat4 lightViewProjection_{1.0f};
};

}  // namespace render
