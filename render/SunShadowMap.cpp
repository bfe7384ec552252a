#include "render/SunShadowMap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "render/CameraView.h"

namespace render {

namespace {

constexpr float kFarthestGround = 45.0f;  // rays that miss the ground count this far out
constexpr float kCasterHeight = 6.0f;     // the tallest thing that can throw a shadow into view

// Where the ray through a corner of the screen meets the ground (or its point kFarthestGround out).
engine::Vec3 groundPoint(const CameraView& eye, float ndcX, float ndcY) {
  const glm::mat4 inverse = glm::inverse(eye.viewProjection);
  glm::vec4 nearPoint = inverse * glm::vec4(ndcX, ndcY, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
  const engine::Vec3 from = engine::Vec3(nearPoint) / nearPoint.w;
  const engine::Vec3 direction = glm::normalize(engine::Vec3(farPoint) / farPoint.w - from);
  float distance = kFarthestGround;
  if (direction.y < -1e-4f) distance = std::min(distance, -from.y / direction.y);
  return from + direction * std::max(distance, 0.0f);
}

}  // namespace

SunShadowMap::SunShadowMap(int size) : size_(size) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // Linear filtering with compare mode: each lookup is already a 2x2 soft comparison.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the shadow map's framebuffer is incomplete (status " + std::to_string(status) +
                             ")");
}

SunShadowMap::~SunShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

void SunShadowMap::footprint(const CameraView& eye, engine::Vec3& centre, float& radius) {
  const engine::Vec3 corners[] = {groundPoint(eye, -1, -1), groundPoint(eye, 1, -1), groundPoint(eye, 1, 1),
                                  groundPoint(eye, -1, 1)};
  engine::Vec3 low = corners[0], high = corners[0];
  for (const engine::Vec3& c : corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  centre = (low + high) * 0.5f;
  centre.y = 0.0f;
  radius = 0.0f;
  for (const engine::Vec3& c : corners)
    radius = std::max(radius, glm::length(engine::Vec3(c.x, 0, c.z) - centre));
  radius = std::max(radius, 1.0f);
}

void SunShadowMap::fit(const CameraView& eye, engine::Vec3 direction) {
  engine::Vec3 centre;
  float radius = 0.0f;
  footprint(eye, centre, radius);
  const engine::Vec3 d = glm::normalize(direction);
  const engine::Vec3 up = std::abs(d.y) > 0.99f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0);
  const float depth = radius + kCasterHeight * 2.0f;
  glm::mat4 view = glm::lookAt(centre - d * depth, centre, up);
  // Snap the centre to whole texels of the map, so a moving camera does not make the edges crawl.
  const float texel = 2.0f * radius / static_cast<float>(size_);
  const glm::vec4 inLight = view * glm::vec4(centre, 1.0f);
  const glm::vec2 snapped = glm::round(glm::vec2(inLight) / texel) * texel;
  view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(inLight), 0.0f)) * view;
  const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.1f, depth * 2.0f);
  lightViewProjection_ = projection * view;
}

void SunShadowMap::bindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace render
