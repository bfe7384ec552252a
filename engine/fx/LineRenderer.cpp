/*
 * Gives a line's points in world space and measures along them. length() and textureU() both work
 * on the copy worldPoints() returns, so the object's transform counts when points are local.
 * Nothing is cached: each call walks the points again.
 */
#include "engine/fx/LineRenderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool LineRenderer::checkIndex(std::size_t index, const char* what) const {
  if (index < points.size()) return true;
  Log::error(std::string("LineRenderer on '") + gameObject().name() + "': " + what + " point " +
             std::to_string(index) + " of a line with " + std::to_string(points.size()) + " points");
  return false;
}

void LineRenderer::setPosition(std::size_t index, Vec3 position) {
  if (checkIndex(index, "cannot set")) points[index] = position;
}

Vec3 LineRenderer::position(std::size_t index) const {
  // A refused index logs the error and yields the origin.
  return checkIndex(index, "no") ? points[index] : Vec3(0.0f);
}

std::vector<Vec3> LineRenderer::worldPoints() const {
  if (useWorldSpace) return points;
  std::vector<Vec3> out;
  out.reserve(points.size());
  for (const Vec3& p : points) out.push_back(transform().transformPoint(p));
  return out;
}

float LineRenderer::length() const {
  const std::vector<Vec3> world = worldPoints();
  float total = 0;
  // Starting at 1 makes an empty or single-point line measure 0.
  for (std::size_t i = 1; i < world.size(); ++i) total += glm::distance(world[i - 1], world[i]);
  return total;
}

std::vector<float> LineRenderer::textureU() const {
  const std::vector<Vec3> world = worldPoints();
  // Zero, tiny and negative tile lengths count as 1, which keeps the division below finite.
  const float tile = textureTileLength > 1e-6f ? textureTileLength : 1.0f;
  std::vector<float> out;
  out.reserve(world.size());
  float along = 0;
  for (std::size_t i = 0; i < world.size(); ++i) {
    if (i > 0) along += glm::distance(world[i - 1], world[i]);
    // Points 0, 3 and 4 units along, with tile 2 and offset 0.5, give 0.5, 2 and 2.5.
    out.push_back(along / tile + textureOffset.x);
  }
  return out;
}

WOOLWOOD_COMPONENT(LineRenderer)

}  // namespace engine
