#include "render/MeshRenderer.h"

#include <vector>

#include "render/CameraView.h"
#include "render/DrawList.h"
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
out vec4 vColor;
void main() {
  vec3 local = aPosition + vec3(0.0, aCap * iStretch, 0.0);
  gl_Position = uViewProjection * (iModel * vec4(local, 1.0));
  vNormal = iNormalMatrix * aNormal;
  vColor = iColor;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  // Soft ambient: a little more from the sky than from the ground.
  vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
  fragColor = vec4(vColor.rgb * (ambient + uLightColor * diffuse), 1.0);
}
)";

constexpr GLsizei kInstanceStride = sizeof(MeshInstance);

}  // namespace

MeshRenderer::MeshRenderer()
    : shader_(std::make_unique<ShaderProgram>("mesh", kVertexShader, kFragmentShader)) {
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

int MeshRenderer::draw(const DrawList& list, const CameraView& eye, const Lighting& light) {
  const std::size_t total = list.meshCount();
  if (total == 0) return 0;
  glBindVertexArray(vertexArray_);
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

  shader_->use();
  shader_->set("uViewProjection", eye.viewProjection);
  shader_->set("uLightDirection", light.direction);
  shader_->set("uLightColor", light.color);
  shader_->set("uAmbient", light.ambient);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The eye space mirrors the scene's axes (see engine::Camera::viewMatrix), so outward faces wind clockwise.
  glFrontFace(GL_CW);

  int drawCalls = 0;
  offset = 0;
  for (engine::MeshShape shape : engine::enumMembers<engine::MeshShape>()) {
    const auto& group = list.meshes(shape);
    if (group.empty()) continue;
    const ShapeRange& range = shapes_[static_cast<std::size_t>(shape)];
    pointInstanceAttributes(offset);
    glDrawElementsInstancedBaseVertex(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                      reinterpret_cast<void*>(range.firstIndex * sizeof(std::uint32_t)),
                                      static_cast<GLsizei>(group.size()), range.baseVertex);
    ++drawCalls;
    offset += group.size() * sizeof(MeshInstance);
  }
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  return drawCalls;
}

}  // namespace render
