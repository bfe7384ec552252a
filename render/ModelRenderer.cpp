#include "render/ModelRenderer.h"

#include <algorithm>
#include <string>

#include "render/CameraView.h"
#include "render/DrawList.h"
#include "render/Lighting.h"
#include "render/ShaderProgram.h"

namespace render {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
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
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vWorld = world.xyz;
  vNormal = iNormalMatrix * aNormal;
  vec4 tint = aSlot < -0.5 ? vec4(0.0) : aSlot < 0.5 ? iTint0 : aSlot < 1.5 ? iTint1 : aSlot < 2.5 ? iTint2 : iTint3;
  vColor = vec4(mix(aColor.rgb, tint.rgb, tint.a), aColor.a);
}
)";

const std::string kFragmentShader = std::string("#version 330 core\n") + kLitShading + R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(litColour(vColor.rgb, vNormal, vWorld, vColor.a), 1.0);
}
)";

constexpr const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

constexpr GLsizei kInstanceStride = sizeof(ModelInstance);

}  // namespace

ModelRenderer::ModelRenderer()
    : shader_(std::make_unique<ShaderProgram>("model", kVertexShader, kFragmentShader.c_str())),
      depthShader_(std::make_unique<ShaderProgram>("model depth", kVertexShader, kDepthFragmentShader)) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glGenBuffers(1, &instances_);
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
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  for (GLuint location = 4; location <= 14; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
}

ModelRenderer::~ModelRenderer() {
  glDeleteVertexArrays(1, &vertexArray_);
  const GLuint buffers[] = {vertices_, indices_, instances_};
  glDeleteBuffers(3, buffers);
}

void ModelRenderer::addModel(const engine::Model& model) {
  std::vector<MeshRange>& ranges = ranges_[&model];
  for (const engine::Model::Mesh& mesh : model.meshes) {
    MeshRange range;
    range.indexCount = static_cast<GLsizei>(mesh.indices.size());
    range.firstIndex = allIndices_.size();
    range.baseVertex = static_cast<GLint>(allVertices_.size());
    allVertices_.insert(allVertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
    allIndices_.insert(allIndices_.end(), mesh.indices.begin(), mesh.indices.end());
    ranges.push_back(range);
  }
  // The whole store again: models arrive a few times per run, at their first appearance.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(allVertices_.size() * sizeof(engine::Model::Vertex)),
               allVertices_.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(allIndices_.size() * sizeof(std::uint32_t)),
               allIndices_.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void ModelRenderer::upload(const DrawList& list) {
  list_ = &list;
  for (const ModelGroup& group : list.modelGroups())
    if (!group.instances.empty() && !ranges_.count(group.model)) addModel(*group.model);
  const std::size_t total = list.modelInstanceCount();
  if (total == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const std::size_t bytes = total * sizeof(ModelInstance);
  instanceCapacity_ = std::max(instanceCapacity_, bytes);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  std::size_t offset = 0;
  for (const ModelGroup& group : list.modelGroups()) {
    const std::size_t groupBytes = group.instances.size() * sizeof(ModelInstance);
    if (groupBytes == 0) continue;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(groupBytes),
                    group.instances.data());
    offset += groupBytes;
  }
}

void ModelRenderer::pointInstanceAttributes(std::size_t byteOffset) const {
  const auto at = [byteOffset](std::size_t offset) { return reinterpret_cast<void*>(byteOffset + offset); };
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          at(offsetof(ModelInstance, model) + column * sizeof(glm::vec4)));
  for (GLuint column = 0; column < 3; ++column)
    glVertexAttribPointer(8 + column, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                          at(offsetof(ModelInstance, normalMatrix) + column * sizeof(glm::vec3)));
  for (GLuint slot = 0; slot < engine::Model::kRecolourSlots; ++slot)
    glVertexAttribPointer(11 + slot, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          at(offsetof(ModelInstance, tints) + slot * sizeof(engine::Color)));
}

int ModelRenderer::drawGroups(bool shadowCasters) {
  int drawCalls = 0;
  std::size_t offset = 0;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  for (const ModelGroup& group : list_->modelGroups()) {
    if (group.instances.empty()) continue;
    const std::size_t bytes = group.instances.size() * sizeof(ModelInstance);
    if (!shadowCasters || group.castsShadow) {
      const MeshRange& range = ranges_.at(group.model)[static_cast<std::size_t>(group.mesh)];
      pointInstanceAttributes(offset);
      glDrawElementsInstancedBaseVertex(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                        reinterpret_cast<void*>(range.firstIndex * sizeof(std::uint32_t)),
                                        static_cast<GLsizei>(group.instances.size()), range.baseVertex);
      ++drawCalls;
    }
    offset += bytes;
  }
  glBindVertexArray(0);
  return drawCalls;
}

int ModelRenderer::drawDepth(const glm::mat4& lightViewProjection) {
  if (!list_ || list_->modelInstanceCount() == 0) return 0;
  depthShader_->use();
  depthShader_->set("uViewProjection", lightViewProjection);
  return drawGroups(true);
}

int ModelRenderer::draw(const CameraView& eye, const Lighting& light) {
  if (!list_ || list_->modelInstanceCount() == 0) return 0;
  shader_->use();
  shader_->set("uViewProjection", eye.viewProjection);
  applyLighting(*shader_, light);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the eye space mirrors the scene's axes, as for the primitive looks
  const int drawCalls = drawGroups(false);
  glDisable(GL_CULL_FACE);
  return drawCalls;
}

}  // namespace render
