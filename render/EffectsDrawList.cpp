#include "render/EffectsDrawList.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEmitter.h"
#include "render/CameraView.h"

namespace render {

namespace {

using engine::Vec3;

// Below this share of its length run level, a line counts as steep (about 60 degrees).
constexpr float kLevelEnough = 0.5f;

// The way across the ribbon at a point: level and square to the line, so that a path lies flat on
// the ground it marks (a ribbon turned to the eye would sink half into it); a steep line faces
// the eye instead, or takes the eye's right where it runs straight at the eye.
Vec3 across(Vec3 along, Vec3 point, const CameraView& eye) {
  const Vec3 level = glm::cross(Vec3(0, 1, 0), along);
  if (glm::length(level) >= kLevelEnough) return glm::normalize(level);
  const Vec3 facing = glm::cross(along, eye.position - point);
  const float length = glm::length(facing);
  return length > 1e-6f ? facing / length : eye.right;
}

// The line's direction at point i: the mean of the segments either side of it.
Vec3 tangentAt(const std::vector<Vec3>& points, std::size_t i) {
  const Vec3 before = i > 0 ? points[i] - points[i - 1] : Vec3(0.0f);
  const Vec3 after = i + 1 < points.size() ? points[i + 1] - points[i] : Vec3(0.0f);
  const auto unit = [](Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec3(0.0f);
  };
  return unit(unit(before) + unit(after));
}

}  // namespace

void EffectsDrawList::collect(const engine::World& world, const CameraView& eye) {
  collectParticles(world, eye);
  ribbons_.clear();
  lines_ = 0;
  for (const engine::LineRenderer* line : world.findObjectsOfType<engine::LineRenderer>())
    if (line->isActiveAndEnabled()) addRibbon(*line, eye);
}

void EffectsDrawList::collectParticles(const engine::World& world, const CameraView& eye) {
  particles_.clear();
  for (const engine::ParticleEmitter* emitter : world.findObjectsOfType<engine::ParticleEmitter>()) {
    if (!emitter->isActiveAndEnabled()) continue;
    for (const engine::ParticleEmitter::Particle& p : emitter->particles())
      if (p.colour.a > 0.0f && p.size > 0.0f) particles_.push_back({p.position, p.size, p.colour});
  }
  const auto depth = [&eye](const ParticleInstance& p) {
    return glm::dot(p.position - eye.position, eye.forward);
  };
  std::stable_sort(particles_.begin(), particles_.end(),
                   [&](const ParticleInstance& a, const ParticleInstance& b) { return depth(a) > depth(b); });
}

void EffectsDrawList::addRibbon(const engine::LineRenderer& line, const CameraView& eye) {
  const std::vector<Vec3> points = line.worldPoints();
  if (points.size() < 2 || line.width <= 0.0f || line.colour.a <= 0.0f) return;
  const std::vector<float> u = line.textureU();
  const float textured = line.texture.empty() ? 0.0f : 1.0f;
  const float half = line.width * 0.5f;
  std::vector<RibbonVertex> edge;  // two per point: one side, then the other
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec3 side = across(tangentAt(points, i), points[i], eye) * half;
    edge.push_back({points[i] - side, {u[i], 0.0f}, line.colour, textured});
    edge.push_back({points[i] + side, {u[i], 1.0f}, line.colour, textured});
  }
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const RibbonVertex &a = edge[2 * i], &b = edge[2 * i + 1], &c = edge[2 * i + 2], &d = edge[2 * i + 3];
    ribbons_.insert(ribbons_.end(), {a, b, d, a, d, c});
  }
  ++lines_;
}

}  // namespace render
