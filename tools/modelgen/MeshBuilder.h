#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace modelgen {

// The triangles of one material in one mesh, flat shaded: every triangle has its own three corners
// carrying its face normal, which gives the faceted low-poly look.
struct Surface {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<std::uint16_t> indices;
};

// Builds a mesh out of simple solids, each placed by the current frame (a matrix that `Place`
// changes for a scope). Solids are wound counter-clockwise seen from outside, +Y up, +Z the front.
class MeshBuilder {
 public:
  // Sets a frame for the life of the object, composed onto the builder's current one.
  class Place {
   public:
    Place(MeshBuilder& builder, const glm::mat4& frame);
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

   private:
    MeshBuilder& builder_;
    glm::mat4 saved_;
  };

  void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int material);
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, int material);  // a b c d round the face
  void box(glm::vec3 centre, glm::vec3 size, int material);
  // A frustum along +Y from `base` (centre of the bottom face): `sides` flat faces, caps included.
  // A top radius of 0 makes a cone.
  void prism(glm::vec3 base, float bottomRadius, float topRadius, float height, int sides, int material);
  // A faceted ellipsoid: `rings` bands from pole to pole, `segments` round the equator.
  void sphere(glm::vec3 centre, glm::vec3 radii, int rings, int segments, int material);

  bool empty() const { return surfaces_.empty(); }
  const std::map<int, Surface>& surfaces() const { return surfaces_; }

 private:
  std::map<int, Surface> surfaces_;  // by material, in material order
  glm::mat4 frame_{1.0f};
};

// Frames for MeshBuilder::Place.
glm::mat4 at(glm::vec3 offset);
glm::mat4 turned(float degrees, glm::vec3 axis);
glm::mat4 at(glm::vec3 offset, float degrees, glm::vec3 axis);

}  // namespace modelgen
