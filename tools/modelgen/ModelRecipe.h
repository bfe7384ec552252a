#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "tools/modelgen/MeshBuilder.h"

namespace modelgen {

// A flat colour. Its name is what a scene's model look recolours ("Shirt", "Skin", ...).
struct MaterialRecipe {
  std::string name;
  glm::vec4 colour;
  float emissive = 0.0f;  // share of the colour that glows (a forge's fire)
};

// One node of the model's tree: a named part with its rest placement and its own solids.
struct NodeRecipe {
  std::string name;
  int parent = -1;  // index of an earlier node, -1 for a root
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  MeshBuilder mesh;
};

struct ModelRecipe {
  std::string name;  // the file is NAME.glb
  std::vector<MaterialRecipe> materials;
  std::vector<NodeRecipe> nodes;

  // Adds a material and returns its index.
  int material(std::string materialName, glm::vec4 colour, float emissive = 0.0f) {
    materials.push_back({std::move(materialName), colour, emissive});
    return static_cast<int>(materials.size()) - 1;
  }
  // Adds a node and returns it; references stay valid only until the next node is added.
  NodeRecipe& node(std::string nodeName, int parentIndex = -1, glm::vec3 translation = glm::vec3(0.0f)) {
    nodes.push_back(
        NodeRecipe{std::move(nodeName), parentIndex, translation, {1, 0, 0, 0}, glm::vec3(1.0f), {}});
    return nodes.back();
  }
  int indexOf(const std::string& nodeName) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].name == nodeName) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace modelgen
