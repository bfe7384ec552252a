/*
 * Converts a glTF binary into the engine's Model in one pass. readModel() loads the file, copies
 * material names, builds each mesh from its primitives, flattens the node tree and last measures
 * the bounds, which need both meshes and nodes. The helpers return false with a short phrase in
 * `error`, and readModel() puts the path in front and gives up on the whole model. Mesh and
 * material indices stay the same as in the file, so nodes and recolour slots can refer to them
 * directly.
 */
#include "engine/view/ModelReader.h"

#include <functional>

#define GLM_ENABLE_EXPERIMENTAL
#include <tiny_gltf.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace engine {

namespace {

// Reads `components` numbers per element of an accessor as floats (normalised integers become
// 0..1), checking that every byte lies inside its buffer.
bool readFloats(const tinygltf::Model& gltf, int index, int components, std::vector<float>& out,
                std::string& error) {
  if (index < 0 || index >= static_cast<int>(gltf.accessors.size())) {
    error = "an accessor index out of range";
    return false;
  }
  const tinygltf::Accessor& accessor = gltf.accessors[static_cast<std::size_t>(index)];
  if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(gltf.bufferViews.size())) {
    error = "an accessor without a buffer view";
    return false;
  }
  const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
  if (have < components) {
    error = "an accessor with too few components";
    return false;
  }
  const tinygltf::BufferView& view = gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
  const tinygltf::Buffer& buffer = gltf.buffers.at(static_cast<std::size_t>(view.buffer));
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
  if (size <= 0) {
    error = "an accessor of an unknown component type";
    return false;
  }
  // An element spans all the components the accessor has, not just those asked for: a
  // four-component byte colour read as three takes 4 bytes, and its last one is skipped. A stride
  // of 0 means the elements are tightly packed.
  const std::size_t element = static_cast<std::size_t>(size * have);
  const std::size_t stride = view.byteStride ? view.byteStride : element;
  const std::size_t start = view.byteOffset + accessor.byteOffset;
  // The last element needs only its own bytes, not a full stride. With start 12, stride 32, 3
  // elements of 12 bytes, the end is 12 + 64 + 12 = 88. An empty accessor is let through, as count
  // - 1 would wrap round.
  if (accessor.count > 0 &&
      (start + stride * (accessor.count - 1) + element > buffer.data.size() ||
       start + stride * (accessor.count - 1) + element > view.byteOffset + view.byteLength)) {
    error = "an accessor reaching past its buffer";
    return false;
  }
  // The output is packed without gaps, whatever the stride of the source: component c of element i
  // lands at i * components + c.
  out.resize(accessor.count * static_cast<std::size_t>(components));
  for (std::size_t i = 0; i < accessor.count; ++i) {
    const unsigned char* at = buffer.data.data() + start + stride * i;
    for (int c = 0; c < components; ++c) {
      const unsigned char* p = at + c * size;
      float value = 0.0f;
      switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
          std::memcpy(&value, p, 4);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          // Maps 0..255 onto 0..1, so a byte of 51 becomes 0.2.
          value = *p / 255.0f;
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t v;
          std::memcpy(&v, p, 2);
          value = v / 65535.0f;
          break;
        }
        default:
          error = "an accessor of a component type the reader does not take";
          return false;
      }
      out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = value;
    }
  }
  return true;
}

bool readIndices(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive, std::size_t vertexCount,
                 std::vector<std::uint32_t>& out, std::string& error) {
  out.clear();
  if (primitive.indices < 0) {
    // A primitive without indices uses its vertices in order, so counting 0, 1, 2... lets the
    // caller treat both kinds alike.
    for (std::size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<std::uint32_t>(i));
    return true;
  }
  if (primitive.indices >= static_cast<int>(gltf.accessors.size())) {
    error = "an index accessor out of range";
    return false;
  }
  const tinygltf::Accessor& accessor = gltf.accessors[static_cast<std::size_t>(primitive.indices)];
  if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(gltf.bufferViews.size())) {
    error = "an index accessor without a buffer view";
    return false;
  }
  const tinygltf::BufferView& view = gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
  const tinygltf::Buffer& buffer = gltf.buffers.at(static_cast<std::size_t>(view.buffer));
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
  const std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size);
  const std::size_t start = view.byteOffset + accessor.byteOffset;
  if (size <= 0 ||
      (accessor.count > 0 &&
       start + stride * (accessor.count - 1) + static_cast<std::size_t>(size) > buffer.data.size())) {
    error = "an index accessor reaching past its buffer";
    return false;
  }
  for (std::size_t i = 0; i < accessor.count; ++i) {
    const unsigned char* p = buffer.data.data() + start + stride * i;
    std::uint32_t value = 0;
    // The width of the component decides how an index is read. The wider ones are copied with
    // memcpy because p need not be aligned for their type.
    if (size == 1) value = *p;
    if (size == 2) {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      value = v;
    }
    if (size == 4) std::memcpy(&value, p, 4);
    // readPrimitive() looks up positions, normals and colours by these values without another
    // check, so none may reach vertexCount.
    if (value >= vertexCount) {
      error = "an index past the last vertex";
      return false;
    }
    out.push_back(value);
  }
  return true;
}

// A material's base colour, with the glow's strength in alpha.
Color materialColour(const tinygltf::Model& gltf, int material) {
  if (material < 0 || material >= static_cast<int>(gltf.materials.size()))
    return Color{0.8f, 0.8f, 0.8f, 0.0f};
  const tinygltf::Material& m = gltf.materials[static_cast<std::size_t>(material)];
  const std::vector<double>& base = m.pbrMetallicRoughness.baseColorFactor;
  Color c{0.8f, 0.8f, 0.8f, 0.0f};
  if (base.size() >= 3) c = Color{float(base[0]), float(base[1]), float(base[2]), 0.0f};
  if (m.emissiveFactor.size() >= 3) {
    const double glow = std::max({m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]});
    // Glow is measured against the base colour's brightest channel: emission peaking at 0.25 over
    // a base peaking at 0.5 gives alpha 0.5. The 1e-3 floor avoids dividing by zero for a black
    // base, where an emission of 0.2 gives 200 and is clamped to 1.
    const double brightest = std::max({base.size() >= 3 ? std::max({base[0], base[1], base[2]}) : 0.8, 1e-3});
    c.a = static_cast<float>(std::clamp(glow / brightest, 0.0, 1.0));
  }
  return c;
}

bool readPrimitive(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive, Model::Mesh& mesh,
                   std::string& error) {
  // A mode of -1 means the file set none, which counts as triangles. Returning true for the others
  // leaves the mesh untouched without failing the model.
  if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
    return true;  // lines and points: not drawn
  const auto position = primitive.attributes.find("POSITION");
  if (position == primitive.attributes.end()) {
    error = "a primitive without positions";
    return false;
  }
  std::vector<float> positions, normals, colours;
  if (!readFloats(gltf, position->second, 3, positions, error)) return false;
  const std::size_t count = positions.size() / 3;
  if (const auto n = primitive.attributes.find("NORMAL"); n != primitive.attributes.end())
    if (!readFloats(gltf, n->second, 3, normals, error)) return false;
  if (const auto c = primitive.attributes.find("COLOR_0"); c != primitive.attributes.end())
    if (!readFloats(gltf, c->second, 3, colours, error)) return false;
  // All three arrays hold three floats per vertex, so equal sizes mean equal vertex counts, and
  // vertexAt() can use one index for all of them.
  if ((!normals.empty() && normals.size() != positions.size()) ||
      (!colours.empty() && colours.size() != positions.size())) {
    error = "a primitive whose attributes differ in length";
    return false;
  }
  std::vector<std::uint32_t> indices;
  if (!readIndices(gltf, primitive, count, indices, error)) return false;

  const Color base = materialColour(gltf, primitive.material);
  // The limit matches the one in ModelLook::resolveColors(): material 3 keeps slot 3, while
  // material 4 gets -1 and cannot be recoloured.
  const float slot = primitive.material >= 0 && primitive.material < Model::kRecolourSlots
                         ? static_cast<float>(primitive.material)
                         : -1.0f;
  const auto vertexAt = [&](std::size_t i) {
    Model::Vertex v;
    v.position = Vec3(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]);
    v.normal = normals.empty() ? Vec3(0, 1, 0) : Vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]);
    v.color = base;
    if (!colours.empty()) {
      v.color.r *= colours[i * 3];
      v.color.g *= colours[i * 3 + 1];
      v.color.b *= colours[i * 3 + 2];
    }
    v.slot = slot;
    return v;
  };
  // Primitives of one mesh share its vertex list, so indices shift by what is already there: after
  // 24 vertices, index 5 becomes 29. It must be read before this primitive's vertices are added.
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  if (!normals.empty()) {
    for (std::size_t i = 0; i < count; ++i) mesh.vertices.push_back(vertexAt(i));
    for (std::uint32_t index : indices) mesh.indices.push_back(first + index);
    return true;
  }
  // Without normals every triangle gets its own corners and its face's normal.
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    // Triangles that share a vertex need separate copies, since each face has its own normal: a
    // quad of 4 vertices and 6 indices becomes 6 vertices. One or two indices left over at the end
    // are dropped.
    Model::Vertex corner[3] = {vertexAt(indices[t]), vertexAt(indices[t + 1]), vertexAt(indices[t + 2])};
    const Vec3 cross =
        glm::cross(corner[1].position - corner[0].position, corner[2].position - corner[0].position);
    // A triangle with no area has a cross product of about zero, which cannot be normalised, so it
    // points up instead.
    const Vec3 normal = glm::length(cross) > 1e-12f ? glm::normalize(cross) : Vec3(0, 1, 0);
    for (Model::Vertex& v : corner) {
      v.normal = normal;
      // The index goes in before its vertex, while the list's size is still the position that
      // vertex will take.
      mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
      mesh.vertices.push_back(v);
    }
  }
  return true;
}

void placeNode(const tinygltf::Node& source, Model::Node& node) {
  // A full matrix takes precedence over separate values. Both glTF and glm store it column by
  // column, so the 16 numbers copy straight across. Skew and perspective are dropped, as a node
  // holds only translation, rotation and scale.
  if (source.matrix.size() == 16) {
    glm::mat4 m;
    for (int i = 0; i < 16; ++i)
      glm::value_ptr(m)[i] = static_cast<float>(source.matrix[static_cast<std::size_t>(i)]);
    glm::vec3 skew;
    glm::vec4 perspective;
    glm::decompose(m, node.scale, node.rotation, node.translation, skew, perspective);
    return;
  }
  // Each part the file leaves out keeps the node's default: no translation, no rotation, scale 1.
  if (source.translation.size() == 3)
    node.translation =
        Vec3(float(source.translation[0]), float(source.translation[1]), float(source.translation[2]));
  if (source.rotation.size() == 4)  // glTF stores x, y, z, w
    node.rotation = glm::normalize(Quat(float(source.rotation[3]), float(source.rotation[0]),
                                        float(source.rotation[1]), float(source.rotation[2])));
  if (source.scale.size() == 3)
    node.scale = Vec3(float(source.scale[0]), float(source.scale[1]), float(source.scale[2]));
}

// The default scene's tree, parents first. Nodes reached twice (shared in the file) or in a cycle
// are refused rather than drawn twice or followed forever.
bool readNodes(const tinygltf::Model& gltf, Model& model, std::string& error) {
  std::vector<int> roots;
  const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
  if (sceneIndex < static_cast<int>(gltf.scenes.size())) {
    roots = gltf.scenes[static_cast<std::size_t>(sceneIndex)].nodes;
  } else {
    for (std::size_t i = 0; i < gltf.nodes.size(); ++i) roots.push_back(static_cast<int>(i));
  }
  std::vector<bool> seen(gltf.nodes.size(), false);
  // A std::function rather than a plain lambda, because the visitor calls itself by name for the
  // children.
  std::function<bool(int, int)> visit = [&](int index, int parent) {
    if (index < 0 || index >= static_cast<int>(gltf.nodes.size()) || seen[static_cast<std::size_t>(index)]) {
      error = "node " + std::to_string(index) + " is out of range or reached twice";
      return false;
    }
    seen[static_cast<std::size_t>(index)] = true;
    const tinygltf::Node& source = gltf.nodes[static_cast<std::size_t>(index)];
    Model::Node node;
    // Parts are matched to child objects by name, so an unnamed node gets one from its file index,
    // such as "node3".
    node.name = source.name.empty() ? "node" + std::to_string(index) : source.name;
    node.parent = parent;
    // An index outside the file's meshes becomes -1, so measure() can index model.meshes with any
    // other value.
    node.mesh = source.mesh >= 0 && source.mesh < static_cast<int>(gltf.meshes.size()) ? source.mesh : -1;
    placeNode(source, node);
    // Adding the node before visiting its children is what puts parents first;
    // ModelLook::makeParts() and measure() depend on it. Parent indices count positions in
    // model.nodes, not in the file: a root at file index 2 with child 0 is stored as 0, and the
    // child as 1 with parent 0.
    model.nodes.push_back(node);
    const int self = static_cast<int>(model.nodes.size()) - 1;
    for (int child : source.children)
      if (!visit(child, self)) return false;
    return true;
  };
  for (int root : roots)
    if (!visit(root, -1)) return false;
  return true;
}

// The box round every mesh with its nodes at rest.
void measure(Model& model) {
  std::vector<glm::mat4> placed(model.nodes.size());
  bool any = false;
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const Model::Node& n = model.nodes[i];
    // Scale applies first, then rotation, then translation. The parent's matrix is already
    // complete because parents come earlier in the list.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), n.translation) * glm::mat4_cast(n.rotation) *
                            glm::scale(glm::mat4(1.0f), n.scale);
    placed[i] = n.parent < 0 ? local : placed[static_cast<std::size_t>(n.parent)] * local;
    if (n.mesh < 0) continue;
    for (const Model::Vertex& v : model.meshes[static_cast<std::size_t>(n.mesh)].vertices) {
      const Vec3 p(placed[i] * glm::vec4(v.position, 1.0f));
      // The first vertex sets both corners. Growing from the zero defaults would pull the origin
      // in, so a model spanning x 2 to 3 would measure 3 wide instead of 1. With no vertices at
      // all the bounds stay zero.
      model.boundsMin = any ? glm::min(model.boundsMin, p) : p;
      model.boundsMax = any ? glm::max(model.boundsMax, p) : p;
      any = true;
    }
  }
}

}  // namespace

std::shared_ptr<const Model> readModel(const std::filesystem::path& path, std::string& error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model gltf;
  std::string err, warn;
  if (!std::filesystem::is_regular_file(path)) {
    error = path.string() + ": no such model file";
    return nullptr;
  }
  if (!loader.LoadBinaryFromFile(&gltf, &err, &warn, path.string())) {
    // Only the first line of the loader's message is kept, so the error stays on one line; without
    // a line break, substr() takes it all.
    const std::size_t end = err.find('\n');
    error = path.string() + ": not a glTF binary model (" +
            (err.empty() ? "unreadable" : err.substr(0, end)) + ")";
    return nullptr;
  }
  auto model = std::make_shared<Model>();
  model->file = path.filename().string();
  // Names keep the file's order, unnamed ones included, so findMaterial() returns the same index
  // that vertices carry as their slot.
  for (const tinygltf::Material& m : gltf.materials) model->materials.push_back(m.name);
  std::string fault;
  for (const tinygltf::Mesh& source : gltf.meshes) {
    Model::Mesh mesh;
    for (const tinygltf::Primitive& primitive : source.primitives)
      if (!readPrimitive(gltf, primitive, mesh, fault)) {
        error = path.string() + ": mesh '" + source.name + "' has " + fault;
        return nullptr;
      }
    // Added even when it has no triangles, as skipping one would shift the indices that nodes use.
    model->meshes.push_back(std::move(mesh));
  }
  if (!readNodes(gltf, *model, fault)) {
    error = path.string() + ": " + fault;
    return nullptr;
  }
  measure(*model);
  return model;
}

}  // namespace engine
