#include "render/SunShadowMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "render/CameraView.h"

namespace render {

namespace {

constexpr float kFarthestGround = 45.0f;  // rays that miss the ground count this far out
constexpr float kCasterHeight = 6.0f;     // the tallest thing that can throw a shadow into view
constexpr float kMarginHeight = 2.0f;     // things this tall at the screen's edge keep their own shade
constexpr float kSizeStep = 1.0f;         // the light's picture grows and shrinks in whole metres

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
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  // Linear filtering with compare mode: each lookup is already a 2x2 soft comparison.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Past the map's edge nothing throws a shadow: the border is as far as depth goes.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const GLfloat farthest[] = {1.0f, 1.0f, 1.0f, 1.0f};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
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

std::array<engine::Vec3, 4> SunShadowMap::groundCorners(const CameraView& eye) {
  return {groundPoint(eye, -1, -1), groundPoint(eye, 1, -1), groundPoint(eye, 1, 1), groundPoint(eye, -1, 1)};
}

// A point on the ground and every caster standing over it fall on the same place of the light's
// picture, so the picture needs to hold the light's view of the seen ground, no more: the rectangle
// round it in the light's own axes, which for a portrait screen under a slanting camera is about
// half the square round its circle. A margin of caster height round it keeps the shade on the sides
// and tops of things at the screen's edges.
void SunShadowMap::fit(const CameraView& eye, engine::Vec3 direction) {
  const std::array<engine::Vec3, 4> corners = groundCorners(eye);
  engine::Vec3 centre(0.0f);
  for (const engine::Vec3& c : corners) centre += c * 0.25f;
  float radius = 1.0f;
  for (const engine::Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  const engine::Vec3 d = glm::normalize(direction);
  const engine::Vec3 up = std::abs(d.y) > 0.99f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0);
  const float depth = radius + kCasterHeight * 2.0f;
  const glm::mat4 view = glm::lookAt(centre - d * depth, centre, up);
  glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const engine::Vec3& c : corners)
    for (const float height : {0.0f, kMarginHeight}) {
      const glm::vec2 inLight(view * glm::vec4(c + engine::Vec3(0, height, 0), 1.0f));
      low = glm::min(low, inLight);
      high = glm::max(high, inLight);
    }
  // Sides rounded up to whole steps and ends snapped to whole texels: while the camera follows the
  // player without zooming, every texel keeps its place on the ground and the shadows' edges keep still.
  const glm::vec2 side = glm::ceil((high - low) / kSizeStep) * kSizeStep;
  const glm::vec2 texel = side / static_cast<float>(size_);
  low = glm::floor(low / texel) * texel;
  high = low + side;
  const glm::mat4 projection = glm::ortho(low.x, high.x, low.y, high.y, 0.1f, depth * 2.0f);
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
