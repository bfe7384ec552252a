#include "render/MeshRenderer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "render/CameraView.h"
#include "render/DrawList.h"
#include "render/Lighting.h"
#include "render/MeshGeometry.h"
#include "render/ShaderProgram.h"

namespace render {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iStretch;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec3 local = aPosition + vec3(0.0, aCap * iStretch, 0.0);
  vec4 world = iModel * vec4(local, 1.0);
  gl_Position = uViewProjection * world;
  vWorld = world.xyz;
  vNormal = iNormalMatrix * aNormal;
  vColor = iColor;
}
)";

const std::string kFragmentShader = std::string("#version 330 core\n") + kLitShading + R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(litColour(vColor.rgb, vNormal, vWorld, 0.0), 1.0);
}
)";

// The sun's pass writes depth only.
constexpr const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

constexpr GLsizei kInstanceStride = sizeof(MeshInstance);

}  // namespace

MeshRenderer::MeshRenderer()
    : shader_(std::make_unique<ShaderProgram>("mesh", kVertexShader, kFragmentShader.c_str())),
      depthShader_(std::make_unique<ShaderProgram>("mesh depth", kVertexShader, kDepthFragmentShader)) {
  std::vector<MeshVertex> allVertices;
  std::vector<std::uint32_t> allIndices;
  for (engine::MeshShape shape : engine::enumMembers<engine::MeshShape>()) {
    const MeshGeometry geometry = buildMeshGeometry(shape);
    ShapeRange& range = shapes_[static_cast<std::size_t>(shape)];
    range.indexCount = static_cast<GLsizei>(geometry.indices.size());
    range.firstIndex = allIndices.size();
    range.baseVertex = static_cast<GLint>(allVertices.size());
    allVertices.insert(allVertices.end(), geometry.vertices.begin(), geometry.vertices.end());
    allIndices.insert(allIndices.end(), geometry.indices.begin(), geometry.indices.end());
  }
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(allVertices.size() * sizeof(MeshVertex)),
               allVertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, cap)));
  glGenBuffers(1, &indices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(allIndices.size() * sizeof(std::uint32_t)),
               allIndices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  for (GLuint location = 3; location <= 11; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
}

MeshRenderer::~MeshRenderer() {
  glDeleteVertexArrays(1, &vertexArray_);
  const GLuint buffers[] = {vertices_, indices_, instances_};
  glDeleteBuffers(3, buffers);
}

// GL 3.3 has no base instance, so each shape's instances are reached by pointing the instance
// attributes at that shape's part of the buffer.
void MeshRenderer::pointInstanceAttributes(std::size_t byteOffset) const {
  const auto at = [byteOffset](std::size_t offset) { return reinterpret_cast<void*>(byteOffset + offset); };
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          at(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
  for (GLuint column = 0; column < 3; ++column)
    glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                          at(offsetof(MeshInstance, normalMatrix) + column * sizeof(glm::vec3)));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(MeshInstance, color)));
  glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(MeshInstance, stretch)));
}

void MeshRenderer::upload(const DrawList& list) {
  list_ = &list;
  const std::size_t total = list.meshCount();
  if (total == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // A fresh store each frame (orphaning), so the driver never waits for last frame's draws.
  const std::size_t bytes = total * sizeof(MeshInstance);
  instanceCapacity_ = std::max(instanceCapacity_, bytes);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  std::size_t offset = 0;
  for (engine::MeshShape shape : engine::enumMembers<engine::MeshShape>()) {
    const auto& group = list.meshes(shape);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                    static_cast<GLsizeiptr>(group.size() * sizeof(MeshInstance)), group.data());
    offset += group.size() * sizeof(MeshInstance);
  }
}

int MeshRenderer::drawGroups(bool shadowCasters) {
  int drawCalls = 0;
  std::size_t offset = 0;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  for (engine::MeshShape shape : engine::enumMembers<engine::MeshShape>()) {
    const auto& group = list_->meshes(shape);
    const std::size_t bytes = group.size() * sizeof(MeshInstance);
    // Flat ground pieces throw no shadow worth a pass.
    const bool skip = group.empty() || (shadowCasters && (shape == engine::MeshShape::Plane));
    if (!skip) {
      const ShapeRange& range = shapes_[static_cast<std::size_t>(shape)];
      pointInstanceAttributes(offset);
      glDrawElementsInstancedBaseVertex(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                        reinterpret_cast<void*>(range.firstIndex * sizeof(std::uint32_t)),
                                        static_cast<GLsizei>(group.size()), range.baseVertex);
      ++drawCalls;
    }
    offset += bytes;
  }
  glBindVertexArray(0);
  return drawCalls;
}

int MeshRenderer::drawDepth(const glm::mat4& lightViewProjection) {
  if (!list_ || list_->meshCount() == 0) return 0;
  depthShader_->use();
  depthShader_->set("uViewProjection", lightViewProjection);
  return drawGroups(true);
}

int MeshRenderer::draw(const CameraView& eye, const Lighting& light) {
  if (!list_ || list_->meshCount() == 0) return 0;
  shader_->use();
  shader_->set("uViewProjection", eye.viewProjection);
  applyLighting(*shader_, light);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The eye space mirrors the scene's axes (see engine::Camera::viewMatrix), so outward faces wind clockwise.
  glFrontFace(GL_CW);
  const int drawCalls = drawGroups(false);
  glDisable(GL_CULL_FACE);
  return drawCalls;
}

}  // namespace render
