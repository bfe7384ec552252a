/*
 * Turns a recipe into glTF structures and then into bytes in memory. Materials are converted first
 * and in order, so a surface's material number can serve directly as its glTF index. Each node
 * then has its mesh packed by way of accessors and buffer views into buffer 0, which must exist
 * before the first mesh is added. Nodes keep their recipe index, and that is what parent links and
 * scene roots refer to.
 */
#include "tools/modelgen/GlbWriter.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

#include <tiny_gltf.h>

namespace modelgen {

namespace {

// Appends raw bytes to the single buffer, 4-byte aligned, and returns a view of them.
int addView(tinygltf::Model& model, const void* data, std::size_t bytes, int target) {
  std::vector<unsigned char>& buffer = model.buffers[0].data;
  while (buffer.size() % 4 != 0) buffer.push_back(0);
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = buffer.size();
  view.byteLength = bytes;
  view.target = target;
  const auto* begin = static_cast<const unsigned char*>(data);
  buffer.insert(buffer.end(), begin, begin + bytes);
  model.bufferViews.push_back(view);
  return static_cast<int>(model.bufferViews.size()) - 1;
}

// Copies the vectors raw, relying on glm::vec3 being three packed floats. With bounds wanted,
// `values` must not be empty, since the search starts from its first element. glTF demands min and
// max for positions but not for normals.
int addVec3Accessor(tinygltf::Model& model, const std::vector<glm::vec3>& values, bool withBounds) {
  tinygltf::Accessor accessor;
  accessor.bufferView =
      addView(model, values.data(), values.size() * sizeof(glm::vec3), TINYGLTF_TARGET_ARRAY_BUFFER);
  accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
  accessor.type = TINYGLTF_TYPE_VEC3;
  accessor.count = values.size();
  if (withBounds) {
    glm::vec3 low = values.front(), high = values.front();
    for (const glm::vec3& v : values) {
      low = glm::min(low, v);
      high = glm::max(high, v);
    }
    accessor.minValues = {low.x, low.y, low.z};
    accessor.maxValues = {high.x, high.y, high.z};
  }
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size()) - 1;
}

int addIndexAccessor(tinygltf::Model& model, const std::vector<std::uint16_t>& indices) {
  tinygltf::Accessor accessor;
  accessor.bufferView = addView(model, indices.data(), indices.size() * sizeof(std::uint16_t),
                                TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
  accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
  accessor.type = TINYGLTF_TYPE_SCALAR;
  accessor.count = indices.size();
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size()) - 1;
}

tinygltf::Material materialOf(const MaterialRecipe& recipe) {
  tinygltf::Material m;
  m.name = recipe.name;
  m.pbrMetallicRoughness.baseColorFactor = {recipe.colour.r, recipe.colour.g, recipe.colour.b,
                                            recipe.colour.a};
  m.pbrMetallicRoughness.metallicFactor = 0.0;
  m.pbrMetallicRoughness.roughnessFactor = 1.0;
  // The glow is the base colour scaled by the share: a red of 1.0 at 0.5 emits 0.5. At zero the
  // factor keeps its default, black.
  if (recipe.emissive > 0.0f)
    m.emissiveFactor = {recipe.colour.r * recipe.emissive, recipe.colour.g * recipe.emissive,
                        recipe.colour.b * recipe.emissive};
  return m;
}

int addMesh(tinygltf::Model& model, const NodeRecipe& node) {
  tinygltf::Mesh mesh;
  mesh.name = node.name;
  for (const auto& [material, surface] : node.mesh.surfaces()) {
    // Corners are numbered from 0 in each surface, so the limit holds per material, not per mesh:
    // 65535 corners are 21845 triangles, with 65534 as the highest index.
    if (surface.positions.size() > 65535)
      throw std::runtime_error(node.name + ": too many corners for 16-bit indices");
    tinygltf::Primitive primitive;
    primitive.attributes["POSITION"] = addVec3Accessor(model, surface.positions, true);
    primitive.attributes["NORMAL"] = addVec3Accessor(model, surface.normals, false);
    primitive.indices = addIndexAccessor(model, surface.indices);
    primitive.material = material;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    mesh.primitives.push_back(primitive);
  }
  model.meshes.push_back(mesh);
  return static_cast<int>(model.meshes.size()) - 1;
}

}  // namespace

std::vector<unsigned char> writeGlb(const ModelRecipe& recipe) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "woolwood modelgen";
  model.buffers.emplace_back();
  for (const MaterialRecipe& m : recipe.materials) model.materials.push_back(materialOf(m));
  tinygltf::Scene scene;
  scene.name = recipe.name;
  for (std::size_t i = 0; i < recipe.nodes.size(); ++i) {
    const NodeRecipe& n = recipe.nodes[i];
    tinygltf::Node node;
    node.name = n.name;
    if (n.translation != glm::vec3(0.0f))
      node.translation = {n.translation.x, n.translation.y, n.translation.z};
    // glTF stores a quaternion as x, y, z, w, while glm's constructor takes w first, so (1, 0, 0,
    // 0) here is no rotation.
    if (n.rotation != glm::quat(1, 0, 0, 0))
      node.rotation = {n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w};
    if (n.scale != glm::vec3(1.0f)) node.scale = {n.scale.x, n.scale.y, n.scale.z};
    if (!n.mesh.empty()) node.mesh = addMesh(model, n);
    model.nodes.push_back(node);
    // The parent must have a lower index than its child, because its entry in `model.nodes` has to
    // exist when the child is linked.
    if (n.parent < 0)
      scene.nodes.push_back(static_cast<int>(i));
    else
      model.nodes[static_cast<std::size_t>(n.parent)].children.push_back(static_cast<int>(i));
  }
  model.scenes.push_back(scene);
  model.defaultScene = 0;
  model.buffers[0].name = recipe.name;

  tinygltf::TinyGLTF writer;
  std::ostringstream out;
  // The two flags turn pretty printing off and the binary form on.
  if (!writer.WriteGltfSceneToStream(&model, out, false, true))
    throw std::runtime_error(recipe.name + ": the glTF writer refused the model");
  const std::string bytes = out.str();
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

}  // namespace modelgen
