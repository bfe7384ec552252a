/*
 * Draws models from one vertex and index store that grows as new models appear, with one instanced
 * draw per group of instances sharing a mesh. upload adds the models it has not met, then copies
 * the instances group after group; drawGroups steps through the groups in the same order to find
 * their offsets. Models are recognised by address and their geometry is copied once, so a model
 * has to keep its address and its meshes unchanged while it is in use here.
 */
#include "render/ModelRenderer.h"

#include <algorithm>
#include <string>

#include "render/CameraView.h"
#include "render/DrawList.h"
#include "render/InstancedDraw.h"
#include "render/Lighting.h"
#include "render/ShaderProgram.h"

namespace render {

namespace {

// The slot arrives as a float, so it is compared at half steps: 2 falls between 1.5 and 2.5 and
// picks iTint2, while -1 picks no tint. The tint's alpha is its weight: 0 keeps the vertex colour,
// 0.25 moves it a quarter of the way, 1 replaces it.
const std::string kVertexShader = std::string("#version 330 core\n") + kLitVertex + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;   // alpha: glow
layout(location = 3) in float aSlot;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 11) in vec4 iTint0;
layout(location = 12) in vec4 iTint1;
layout(location = 13) in vec4 iTint2;
layout(location = 14) in vec4 iTint3;
uniform mat4 uViewProjection;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vec4 tint = aSlot < -0.5 ? vec4(0.0) : aSlot < 0.5 ? iTint0 : aSlot < 1.5 ? iTint1 : aSlot < 2.5 ? iTint2 : iTint3;
  light(mix(aColor.rgb, tint.rgb, tint.a), iNormalMatrix * aNormal, world.xyz, aColor.a);
}
)";

const std::string kFragmentShader = std::string("#version 330 core\n") + kLitShading + kLitFragmentShader;

constexpr GLsizei kInstanceStride = sizeof(ModelInstance);

}  // namespace

ModelRenderer::ModelRenderer()
    : shader_(std::make_unique<ShaderProgram>("model", kVertexShader.c_str(), kFragmentShader.c_str())),
      depthShader_(
          std::make_unique<ShaderProgram>("model depth", kVertexShader.c_str(), kDepthOnlyFragmentShader)) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  // The buffers have no contents yet. The pointers below refer to the buffer object rather than
  // its storage, so addModel can refill it without setting them again.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  const auto stride = static_cast<GLsizei>(sizeof(engine::Model::Vertex));
  const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(engine::Model::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(engine::Model::Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(engine::Model::Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(engine::Model::Vertex, slot)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  instances_.bind();
  // Locations 4 to 14 cover the two matrices and the four tints of kVertexShader.
  enableInstanceAttributes(4, 14);
  glBindVertexArray(0);
}

ModelRenderer::~ModelRenderer() {
  glDeleteVertexArrays(1, &vertexArray_);
  const GLuint buffers[] = {vertices_, indices_};
  glDeleteBuffers(2, buffers);
}

// Appends one range per mesh in the model's own order, because drawGroups looks a range up by mesh
// index; an empty mesh still gets its range. Calling this twice for a model would store its
// geometry again, which upload prevents by checking ranges_ first.
void ModelRenderer::addModel(const engine::Model& model) {
  std::vector<IndexRange>& ranges = ranges_[&model];
  for (const engine::Model::Mesh& mesh : model.meshes) {
    IndexRange range;
    range.indexCount = static_cast<GLsizei>(mesh.indices.size());
    range.firstIndex = allIndices_.size();
    // With 500 vertices already stored, index 3 of this mesh reads vertex 503, so the mesh's
    // indices can be copied unchanged.
    range.baseVertex = static_cast<GLint>(allVertices_.size());
    allVertices_.insert(allVertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
    allIndices_.insert(allIndices_.end(), mesh.indices.begin(), mesh.indices.end());
    ranges.push_back(range);
  }
  // The whole store again: models arrive a few times per run, at their first appearance.
  glBindVertexArray(vertexArray_);
  // The vertex array does not record the array buffer binding, so it is made here; the index
  // buffer comes back with vertexArray_ itself.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(allVertices_.size() * sizeof(engine::Model::Vertex)),
               allVertices_.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(allIndices_.size() * sizeof(std::uint32_t)),
               allIndices_.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void ModelRenderer::upload(const DrawList& list) {
  list_ = &list;
  // The first group with instances brings in all of its model's meshes, so further groups of that
  // model find it present. Groups without instances are skipped here and in drawGroups alike, so
  // ranges_.at never meets a model that was not added.
  for (const ModelGroup& group : list.modelGroups())
    if (!group.instances.empty() && !ranges_.count(group.model)) addModel(*group.model);
  const std::size_t total = list.modelInstanceCount();
  if (total == 0) return;
  instances_.begin(total * sizeof(ModelInstance));
  for (const ModelGroup& group : list.modelGroups())
    instances_.append(group.instances.data(), group.instances.size() * sizeof(ModelInstance));
}

void ModelRenderer::pointInstanceAttributes(std::size_t byteOffset) const {
  const auto at = [byteOffset](std::size_t offset) { return reinterpret_cast<void*>(byteOffset + offset); };
  pointTransformAttributes(4, byteOffset + offsetof(ModelInstance, model), 8,
                           byteOffset + offsetof(ModelInstance, normalMatrix), kInstanceStride);
  // Slot 2, for instance, goes to location 13, two colours into `tints`. Changing the number of
  // slots also means changing the shader's inputs and the range enabled in the constructor.
  for (GLuint slot = 0; slot < engine::Model::kRecolourSlots; ++slot)
    glVertexAttribPointer(11 + slot, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          at(offsetof(ModelInstance, tints) + slot * sizeof(engine::Color)));
}

// With `shadowCasters` set, groups that throw no shadow are passed over; otherwise each group with
// instances is drawn.
int ModelRenderer::drawGroups(bool shadowCasters) {
  int drawCalls = 0;
  std::size_t offset = 0;
  glBindVertexArray(vertexArray_);
  instances_.bind();
  for (const ModelGroup& group : list_->modelGroups()) {
    if (group.instances.empty()) continue;
    const std::size_t bytes = group.instances.size() * sizeof(ModelInstance);
    if (!shadowCasters || group.castsShadow) {
      pointInstanceAttributes(offset);
      ranges_.at(group.model)[static_cast<std::size_t>(group.mesh)].drawInstanced(group.instances.size());
      ++drawCalls;
    }
    // The offset moves on past undrawn groups too, since upload stored their instances: after a
    // shadowless group of 5, the next one still starts 5 strides further on. Without this, later
    // groups would be drawn with the wrong instances.
    offset += bytes;
  }
  glBindVertexArray(0);
  return drawCalls;
}

int ModelRenderer::drawDepth(const glm::mat4& lightViewProjection) {
  if (!list_ || list_->modelInstanceCount() == 0) return 0;
  useDepthPass(*depthShader_, lightViewProjection);
  // Can still return 0 when instances exist but none of their groups casts a shadow.
  return drawGroups(true);
}

int ModelRenderer::draw(const CameraView& eye, const Lighting& light) {
  if (!list_ || list_->modelInstanceCount() == 0) return 0;
  useLitPass(*shader_, eye, light);
  const int drawCalls = drawGroups(false);
  // Face culling is left off for whatever is drawn next.
  glDisable(GL_CULL_FACE);
  return drawCalls;
}

}  // namespace render
