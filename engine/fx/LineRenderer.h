#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

// A strip drawn through a list of points: width, colour and a texture that repeats every
// `textureTileLength` units along the line and slides by `textureOffset` (set it every frame to
// scroll, for example to -time * speed). Points are in world space, or in the object's space when
// useWorldSpace is off. The renderer reads worldPoints() and textureU().
class LineRenderer : public Component {
 public:
  std::vector<Vec3> points;
  float width = 0.1f;
  Color colour;
  std::string texture;
  float textureTileLength = 1.0f;
  Vec2 textureOffset{0.0f};
  bool useWorldSpace = true;

  static void describe(TypeDescriber<LineRenderer>& d) {
    d.field("points", &LineRenderer::points)
        .field("width", &LineRenderer::width)
        .field("colour", &LineRenderer::colour)
        .field("texture", &LineRenderer::texture)
        .field("textureTileLength", &LineRenderer::textureTileLength)
        .field("textureOffset", &LineRenderer::textureOffset)
        .field("useWorldSpace", &LineRenderer::useWorldSpace);
  }

  std::size_t positionCount() const { return points.size(); }
  // New points start at the origin; existing ones keep their place.
  void setPositionCount(std::size_t count) { points.resize(count); }
  // An index past the end is refused with an error naming it.
  void setPosition(std::size_t index, Vec3 position);
  Vec3 position(std::size_t index) const;
  void setTextureOffset(Vec2 offset) { textureOffset = offset; }

  // The points in world space.
  std::vector<Vec3> worldPoints() const;
  // Length of the line in world units.
  float length() const;
  // The texture's horizontal coordinate at each point: distance along the line in tiles, plus the
  // offset. One entry per point.
  std::vector<float> textureU() const;

 private:
  bool checkIndex(std::size_t index, const char* what) const;
};

}  // namespace engine
