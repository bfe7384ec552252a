#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

// A model read from a glTF binary: its tree of named nodes with their rest placements, and the
// triangles each node draws. Materials are flat colours; a material's index (up to
// kRecolourSlots) lets a model look recolour it per object.
struct Model {
  static constexpr int kRecolourSlots = 4;

  struct Vertex {
    Vec3 position;
    Vec3 normal;
    Color color;         // the material's base colour times the vertex colour; alpha: how much it glows
    float slot = -1.0f;  // the material index when a look may recolour it, else -1
  };
  struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
  };
  struct Node {
    std::string name;
    int parent = -1;  // an earlier node; -1 for a root of the model's scene
    Vec3 translation{0.0f};
    Quat rotation = identityRotation();
    Vec3 scale{1.0f};
    int mesh = -1;  // into meshes, -1 for a node that only places its children
  };

  std::string file;         // as named by the scene, for messages
  std::vector<Node> nodes;  // parents before their children
  std::vector<Mesh> meshes;
  std::vector<std::string> materials;     // names, by index
  Vec3 boundsMin{0.0f}, boundsMax{0.0f};  // round every node at rest, in the model's own space

  Vec3 size() const { return boundsMax - boundsMin; }

  // Index of the node of that name, or -1.
  int findNode(const std::string& name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
  }
  // Index of the material of that name, or -1.
  int findMaterial(const std::string& name) const {
    for (std::size_t i = 0; i < materials.size(); ++i)
      if (materials[i] == name) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace engine
