/*
 * Checks generated meshes by arithmetic on their vertices and indices, without opening a window.
 * The closed solids run through one parameterised test that compares their bounds and enclosed
 * volume with the ideal shape. The volume is a signed sum over triangles, so it tests winding as
 * well as size. The capsule is measured again after its halves are moved apart, while the flat
 * shapes, which enclose nothing, are checked by their normals and index counts.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "render/MeshGeometry.h"

namespace render::testing {
namespace {

using engine::MeshShape;
using engine::Vec3;

// Where a vertex ends up when a capsule is stretched by `stretch` (as the mesh shader does).
Vec3 placed(const MeshVertex& v, float stretch) { return v.position + Vec3(0, v.cap * stretch, 0); }

// Volume enclosed by the triangles; positive only if every one is wound outwards.
float signedVolume(const MeshGeometry& g, float stretch) {
  float volume = 0;
  // Written as i + 2 < size because size() - 2 would wrap round to a huge number for an empty
  // mesh.
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const Vec3 a = placed(g.vertices[g.indices[i]], stretch),
               b = placed(g.vertices[g.indices[i + 1]], stretch),
               c = placed(g.vertices[g.indices[i + 2]], stretch);
    // One sixth of this product is the signed volume of the tetrahedron between the origin and the
    // triangle. Corners (1,0,0), (0,1,0), (0,0,1) give 1/6; swapping two of them gives -1/6. Over
    // a closed surface the parts outside the solid cancel.
    volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
  }
  return volume;
}

struct Solid {
  MeshShape shape;
  float volume;  // of the smooth shape in a 1 x 1 x 1 box; the faceted mesh is a little smaller
};

// Lets GoogleTest name the shape in its messages instead of dumping the struct's bytes.
void PrintTo(const Solid& solid, std::ostream* out) { *out << engine::enumName(solid.shape); }

class ClosedShapes : public ::testing::TestWithParam<Solid> {};

TEST_P(ClosedShapes, AreClosedWoundOutwardsAndFillTheUnitBox) {
  const Solid solid = GetParam();
  const MeshGeometry g = buildMeshGeometry(solid.shape);
  ASSERT_EQ(g.indices.size() % 3, 0u);
  // Starts inside out, so the first vertex sets both bounds.
  Vec3 low(1e9f), high(-1e9f);
  for (const MeshVertex& v : g.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
  }
  // Fatal, because signedVolume() below uses these indices without checking them.
  for (std::uint32_t index : g.indices) ASSERT_LT(index, g.vertices.size());
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(low[axis], -0.5f, 1e-5f) << "axis " << axis;
    EXPECT_NEAR(high[axis], 0.5f, 1e-5f) << "axis " << axis;
  }
  const float volume = signedVolume(g, 0.0f);
  // Facets may cost up to a tenth of the volume, while the upper limit allows only for rounding. A
  // mesh wound inwards comes out negative and fails here.
  EXPECT_GT(volume, solid.volume * 0.9f);
  EXPECT_LE(volume, solid.volume * 1.0001f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClosedShapes,
                         ::testing::Values(Solid{MeshShape::Box, 1.0f},
                                           Solid{MeshShape::Cylinder, glm::pi<float>() / 4},
                                           Solid{MeshShape::Cone, glm::pi<float>() / 12},
                                           Solid{MeshShape::Sphere, glm::pi<float>() / 6},
                                           Solid{MeshShape::Capsule, glm::pi<float>() / 6}),
                         [](const auto& info) { return std::string(engine::enumName(info.param.shape)); });

TEST(MeshGeometry, AStretchedCapsuleKeepsRoundEndsAndGrowsACylinderBetweenThem) {
  const MeshGeometry g = buildMeshGeometry(MeshShape::Capsule);
  const float stretch = 1.0f;
  // A sphere of diameter 1 plus a cylinder of diameter 1 and length 2.
  const float expected = glm::pi<float>() / 6 + glm::pi<float>() / 4 * 2 * stretch;
  const float volume = signedVolume(g, stretch);
  EXPECT_GT(volume, expected * 0.9f);
  EXPECT_LE(volume, expected * 1.0001f);
  for (const MeshVertex& v : g.vertices) {
    // A vertex with cap 0 would stay behind when the halves move apart.
    ASSERT_NE(v.cap, 0.0f) << "every capsule vertex belongs to one half";
    if (v.cap > 0) {
      EXPECT_GE(v.position.y, -1e-6f);
    } else {
      EXPECT_LE(v.position.y, 1e-6f);
    }
  }
}

TEST(MeshGeometry, FlatShapesFaceTheWayTheyAreSeen) {
  const MeshGeometry plane = buildMeshGeometry(MeshShape::Plane);
  ASSERT_EQ(plane.indices.size(), 6u) << "one face, seen from above";
  for (const MeshVertex& v : plane.vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
  const MeshGeometry quad = buildMeshGeometry(MeshShape::Quad);
  ASSERT_EQ(quad.indices.size(), 12u) << "two faces, readable from both sides";
  for (std::size_t i = 0; i < quad.indices.size(); i += 3) {
    const Vec3 a = quad.vertices[quad.indices[i]].position, b = quad.vertices[quad.indices[i + 1]].position,
               c = quad.vertices[quad.indices[i + 2]].position;
    // The cross product points to the side from which the corners run counter-clockwise; a
    // positive dot product means the stored normal points there too.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), quad.vertices[quad.indices[i]].normal), 0.0f);
  }
}

}  // namespace
}  // namespace render::testing
