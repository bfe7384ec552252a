#include "render/MeshGeometry.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace render {

namespace {

using engine::Vec3;

constexpr int kSegments = 16;  // around round shapes
constexpr int kRings = 8;      // from pole to pole of a sphere (even, so a capsule splits at a ring)

class Builder {
 public:
  std::uint32_t vertex(Vec3 position, Vec3 normal, float cap = 0.0f) {
    geometry_.vertices.push_back({position, glm::normalize(normal), cap});
    return static_cast<std::uint32_t>(geometry_.vertices.size() - 1);
  }

  // Adds the triangle wound so that it faces along its corners' normals, whatever order it was
  // given in; triangles with no area (the rings at a sphere's poles) are left out.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const MeshVertex& va = geometry_.vertices[a];
    const MeshVertex& vb = geometry_.vertices[b];
    const MeshVertex& vc = geometry_.vertices[c];
    const Vec3 face = glm::cross(stretched(vb) - stretched(va), stretched(vc) - stretched(va));
    if (glm::dot(face, face) < 1e-12f) return;
    const Vec3 outward = va.normal + vb.normal + vc.normal;
    if (glm::dot(face, outward) >= 0) {
      geometry_.indices.insert(geometry_.indices.end(), {a, b, c});
    } else {
      geometry_.indices.insert(geometry_.indices.end(), {a, c, b});
    }
  }
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }

  MeshGeometry take() { return std::move(geometry_); }

 private:
  // Winding is judged on a stretched capsule, where the band between its halves has an area.
  static Vec3 stretched(const MeshVertex& v) { return v.position + Vec3(0, v.cap, 0); }
  MeshGeometry geometry_;
};

Vec3 around(int segment) {
  const float angle = glm::two_pi<float>() * static_cast<float>(segment) / kSegments;
  return Vec3(std::cos(angle), 0.0f, std::sin(angle));
}

// A flat face: corner at `centre - u - v`, spanning 2u by 2v.
void face(Builder& b, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
  b.quad(b.vertex(centre - u - v, normal), b.vertex(centre + u - v, normal), b.vertex(centre + u + v, normal),
         b.vertex(centre - u + v, normal));
}

void box(Builder& b) {
  const Vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
  face(b, x, y, z, x);
  face(b, -x, y, z, -x);
  face(b, y, x, z, y);
  face(b, -y, x, z, -y);
  face(b, z, x, y, z);
  face(b, -z, x, y, -z);
}

void disc(Builder& b, float y, Vec3 normal) {
  const std::uint32_t centre = b.vertex(Vec3(0, y, 0), normal);
  std::uint32_t previous = b.vertex(around(0) * 0.5f + Vec3(0, y, 0), normal);
  for (int s = 1; s <= kSegments; ++s) {
    const std::uint32_t next = b.vertex(around(s) * 0.5f + Vec3(0, y, 0), normal);
    b.triangle(centre, previous, next);
    previous = next;
  }
}

void cylinder(Builder& b) {
  for (int s = 0; s < kSegments; ++s) {
    const Vec3 n0 = around(s), n1 = around(s + 1);
    b.quad(b.vertex(n0 * 0.5f + Vec3(0, -0.5f, 0), n0), b.vertex(n1 * 0.5f + Vec3(0, -0.5f, 0), n1),
           b.vertex(n1 * 0.5f + Vec3(0, 0.5f, 0), n1), b.vertex(n0 * 0.5f + Vec3(0, 0.5f, 0), n0));
  }
  disc(b, 0.5f, Vec3(0, 1, 0));
  disc(b, -0.5f, Vec3(0, -1, 0));
}

void cone(Builder& b) {
  // Radius 0.5 over a height of 1: the side leans by atan(0.5), so its normal rises by 0.5 per unit out.
  const auto slope = [](Vec3 out) { return out + Vec3(0, 0.5f, 0); };
  for (int s = 0; s < kSegments; ++s) {
    const Vec3 n0 = around(s), n1 = around(s + 1);
    const Vec3 middle = glm::normalize(n0 + n1);
    b.triangle(b.vertex(n0 * 0.5f + Vec3(0, -0.5f, 0), slope(n0)),
               b.vertex(n1 * 0.5f + Vec3(0, -0.5f, 0), slope(n1)), b.vertex(Vec3(0, 0.5f, 0), slope(middle)));
  }
  disc(b, -0.5f, Vec3(0, -1, 0));
}

// A sphere of diameter 1; with `split` its two halves get cap -1 and +1 and a band joins them.
void sphere(Builder& b, bool split) {
  std::vector<std::vector<std::uint32_t>> rings;
  for (int r = 0; r <= kRings; ++r) {
    const float polar = glm::pi<float>() * static_cast<float>(r) / kRings;  // 0 at the top
    const float height = std::cos(polar), width = std::sin(polar);
    const bool equator = split && r == kRings / 2;
    for (int copy = 0; copy < (equator ? 2 : 1); ++copy) {
      const float cap = !split ? 0.0f : (r < kRings / 2 || (equator && copy == 0)) ? 1.0f : -1.0f;
      std::vector<std::uint32_t> ring;
      for (int s = 0; s <= kSegments; ++s) {
        const Vec3 direction = around(s) * width + Vec3(0, height, 0);
        ring.push_back(b.vertex(direction * 0.5f, direction, cap));
      }
      rings.push_back(std::move(ring));
    }
  }
  for (std::size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < kSegments; ++s)
      b.quad(rings[r][s], rings[r][s + 1], rings[r + 1][s + 1], rings[r + 1][s]);
}

void plane(Builder& b) { face(b, Vec3(0), Vec3(0.5f, 0, 0), Vec3(0, 0, 0.5f), Vec3(0, 1, 0)); }

void quad(Builder& b) {
  face(b, Vec3(0), Vec3(0.5f, 0, 0), Vec3(0, 0.5f, 0), Vec3(0, 0, -1));
  face(b, Vec3(0), Vec3(0.5f, 0, 0), Vec3(0, 0.5f, 0), Vec3(0, 0, 1));
}

}  // namespace

MeshGeometry buildMeshGeometry(engine::MeshShape shape) {
  Builder b;
  switch (shape) {
    case engine::MeshShape::Box:
      box(b);
      break;
    case engine::MeshShape::Cylinder:
      cylinder(b);
      break;
    case engine::MeshShape::Cone:
      cone(b);
      break;
    case engine::MeshShape::Sphere:
      sphere(b, false);
      break;
    case engine::MeshShape::Capsule:
      sphere(b, true);
      break;
    case engine::MeshShape::Plane:
      plane(b);
      break;
    case engine::MeshShape::Quad:
      quad(b);
      break;
  }
  return b.take();
}

}  // namespace render
