#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/view/MeshShape.h"

namespace render {

// One corner of a primitive solid. `cap` is +1 or -1 on a capsule's upper or lower half (the
// renderer moves those apart to stretch the capsule without flattening its round ends), else 0.
struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  float cap = 0.0f;
};

// Triangles of one shape, wound counter-clockwise seen from outside in the engine's object space.
struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// The shape fitted to a 1 x 1 x 1 box centred on the origin (a plane lies in XZ facing up, a quad
// stands in XY and shows both sides). A capsule here is a sphere cut at its equator.
MeshGeometry buildMeshGeometry(engine::MeshShape shape);

}  // namespace render
