/*
 * Solids break down into quads and then triangles, and all of them end in `triangle`, which
 * applies the current frame, works out the normal and files the corners under their material.
 * Frames nest through `Place`, so a part can be built in its own coordinates. Corner order decides
 * which way a face looks, so it must be kept in every solid.
 */
#include "tools/modelgen/MeshBuilder.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace modelgen {

MeshBuilder::Place::Place(MeshBuilder& builder, const glm::mat4& frame)
    : builder_(builder), saved_(builder.frame_) {
  // The new frame goes on the right, so points pass through it first and then through the outer
  // one. Places must end in reverse order of creation, as scopes do, or a stale frame is restored.
  builder_.frame_ = saved_ * frame;
}

MeshBuilder::Place::~Place() { builder_.frame_ = saved_; }

void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int material) {
  const glm::vec3 pa(frame_ * glm::vec4(a, 1.0f));
  const glm::vec3 pb(frame_ * glm::vec4(b, 1.0f));
  const glm::vec3 pc(frame_ * glm::vec4(c, 1.0f));
  // Taken from the transformed corners, so the normal stays right under uneven scaling. Its length
  // is twice the triangle's area.
  const glm::vec3 cross = glm::cross(pb - pa, pc - pa);
  const float length = glm::length(cross);
  if (length < 1e-9f) return;  // a degenerate sliver (a cone's tip) adds nothing
  const glm::vec3 normal = cross / length;
  // The entry is created only after the sliver test, so a listed surface is never empty.
  Surface& s = surfaces_[material];
  const auto first = static_cast<std::uint16_t>(s.positions.size());
  for (const glm::vec3& p : {pa, pb, pc}) {
    s.positions.push_back(p);
    s.normals.push_back(normal);
  }
  s.indices.insert(s.indices.end(),
                   {first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2)});
}

// Split along a-c; if two neighbouring corners coincide, one half is dropped as a sliver and the
// other still fills the face.
void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, int material) {
  triangle(a, b, c, material);
  triangle(a, c, d, material);
}

void MeshBuilder::box(glm::vec3 centre, glm::vec3 size, int material) {
  const glm::vec3 h = size * 0.5f;
  const auto p = [&](float x, float y, float z) { return centre + glm::vec3(x * h.x, y * h.y, z * h.z); };
  quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), material);      // front (+Z)
  quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), material);  // back
  quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), material);      // right (+X)
  quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), material);  // left
  quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), material);      // top
  quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), material);  // bottom
}

void MeshBuilder::prism(glm::vec3 base, float bottomRadius, float topRadius, float height, int sides,
                        int material) {
  const auto ring = [&](int i, float radius, float y) {
    const double angle = 2.0 * std::numbers::pi * i / sides;
    return base + glm::vec3(static_cast<float>(std::sin(angle)) * radius, y,
                            static_cast<float>(std::cos(angle)) * radius);
  };
  const glm::vec3 top = base + glm::vec3(0, height, 0);
  // With a top radius of 0, t0 and t1 meet: half of each side and the whole top cap vanish, so a
  // six-sided cone has 12 triangles instead of 24.
  for (int i = 0; i < sides; ++i) {
    const glm::vec3 b0 = ring(i, bottomRadius, 0), b1 = ring(i + 1, bottomRadius, 0);
    const glm::vec3 t0 = ring(i, topRadius, height), t1 = ring(i + 1, topRadius, height);
    quad(b0, b1, t1, t0, material);
    triangle(top, t0, t1, material);
    triangle(base, b1, b0, material);
  }
}

void MeshBuilder::sphere(glm::vec3 centre, glm::vec3 radii, int rings, int segments, int material) {
  const auto point = [&](int ring, int segment) {
    const double polar = std::numbers::pi * ring / rings;
    const double around = 2.0 * std::numbers::pi * segment / segments;
    const glm::vec3 unit(static_cast<float>(std::sin(polar) * std::sin(around)),
                         static_cast<float>(std::cos(polar)),
                         static_cast<float>(std::sin(polar) * std::cos(around)));
    return centre + unit * radii;
  };
  // Bands touching a pole lose one triangle per segment: 4 rings by 6 segments give 48 - 12 = 36.
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s)
      quad(point(r, s), point(r + 1, s), point(r + 1, s + 1), point(r, s + 1), material);
}

glm::mat4 at(glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

glm::mat4 turned(float degrees, glm::vec3 axis) {
  return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::normalize(axis));
}

// Turns first, then moves: with offset (2, 0, 0) and 90 degrees about +Y, the point (0, 0, 1) goes
// to (1, 0, 0) and ends at (3, 0, 0).
glm::mat4 at(glm::vec3 offset, float degrees, glm::vec3 axis) { return at(offset) * turned(degrees, axis); }

}  // namespace modelgen
