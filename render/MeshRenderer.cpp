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

const std::string kVertexShader = std::string("#version 330 core\n") + kLitVertex + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iStretch;
uniform mat4 uViewProjection;
void main() {
  vec3 local = aPosition + vec3(0.0, aCap * iStretch, 0.0);
  vec4 world = iModel * vec4(local, 1.0);
  gl_Position = uViewProjection * world;
  light(iColor.rgb, iNormalMatrix * aNormal, world.xyz, 0.0);
}
)";

const std::string kFragmentShader = std::string("#version 330 core\n") + kLitShading + R"(
out vec4 fragColor;
void main() {
  fragColor = vec4(litColour(), 1.0);
}
)";

// The sun's pass writes depth only.
constexpr const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

constexpr GLsizei kInstanceStride = sizeof(MeshInstance);

}  // namespace

MeshRenderer::MeshRenderer()
    : shader_(std::make_unique<ShaderProgram>("mesh", kVertexShader.c_str(), kFragmentShader.c_str())),
      depthShader_(
          std::make_unique<ShaderProgram>("mesh depth", kVertexShader.c_str(), kDepthFragmentShader)) {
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
  const auto& floors = list.floors();
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(floors.size() * sizeof(MeshInstance)),
                  floors.data());
  std::size_t offset = floors.size() * sizeof(MeshInstance);
  for (engine::MeshShape shape : engine::enumMembers<engine::MeshShape>()) {
    const auto& group = list.meshes(shape);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                    static_cast<GLsizeiptr>(group.size() * sizeof(MeshInstance)), group.data());
    offset += group.size() * sizeof(MeshInstance);
  }
}

void MeshRenderer::drawInstances(engine::MeshShape shape, std::size_t byteOffset, std::size_t count) const {
  const ShapeRange& range = shapes_[static_cast<std::size_t>(shape)];
  pointInstanceAttributes(byteOffset);
  glDrawElementsInstancedBaseVertex(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(range.firstIndex * sizeof(std::uint32_t)),
                                    static_cast<GLsizei>(count), range.baseVertex);
}

// Every shape's instances after the floors, one instanced draw per shape.
int MeshRenderer::drawGroups() {
  int drawCalls = 0;
  std::size_t offset = list_->floors().size() * sizeof(MeshInstance);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  for (engine::MeshShape shape : engine::enumMembers<engine::MeshShape>()) {
    const auto& group = list_->meshes(shape);
    if (!group.empty()) {
      drawInstances(shape, offset, group.size());
      ++drawCalls;
    }
    offset += group.size() * sizeof(MeshInstance);
  }
  glBindVertexArray(0);
  return drawCalls;
}

void MeshRenderer::useLitShader(const CameraView& eye, const Lighting& light) const {
  shader_->use();
  shader_->set("uViewProjection", eye.viewProjection);
  applyLighting(*shader_, light);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The eye space mirrors the scene's axes (see engine::Camera::viewMatrix), so outward faces wind clockwise.
  glFrontFace(GL_CW);
}

// Floors throw no shadow worth a pass.
int MeshRenderer::drawDepth(const glm::mat4& lightViewProjection) {
  if (!list_ || list_->meshCount() == list_->floors().size()) return 0;
  depthShader_->use();
  depthShader_->set("uViewProjection", lightViewProjection);
  return drawGroups();
}

int MeshRenderer::drawFloors(const CameraView& eye, const Lighting& light) {
  if (!list_ || list_->floors().empty()) return 0;
  useLitShader(eye, light);
  // Nothing lies under a floor, so each is simply painted over the last, the depth buffer left alone.
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  drawInstances(engine::MeshShape::Plane, 0, list_->floors().size());
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  return 1;
}

int MeshRenderer::draw(const CameraView& eye, const Lighting& light) {
  if (!list_ || list_->meshCount() == list_->floors().size()) return 0;
  useLitShader(eye, light);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  const int drawCalls = drawGroups();
  glDisable(GL_CULL_FACE);
  return drawCalls;
}

}  // namespace render
