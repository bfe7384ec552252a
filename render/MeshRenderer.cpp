#include "render/MeshRenderer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "render/CameraView.h"
#include "render/DrawList.h"
#include "render/InstancedDraw.h"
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

const std::string kFragmentShader = std::string("#version 330 core\n") + kLitShading + kLitFragmentShader;

// Floors also hand their ground place and patchiness to the fragments.
const std::string kFloorVertexShader = std::string("#version 330 core\n") + kLitVertex + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 12) in float iVariation;
uniform mat4 uViewProjection;
out vec2 vGround;
out float vVariation;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vGround = world.xz;
  vVariation = iVariation;
  light(iColor.rgb, iNormalMatrix * aNormal, world.xyz, 0.0);
}
)";

// Patches a few units across with finer mottling inside them: two octaves of value noise on the
// ground's own coordinates, so the pattern stays put under a moving camera.
const std::string kFloorFragmentShader = std::string("#version 330 core\n") + kLitShading + R"(
in vec2 vGround;
in float vVariation;
out vec4 fragColor;
float hash(vec2 cell) { return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453); }
float valueNoise(vec2 p) {
  vec2 cell = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = hash(cell), b = hash(cell + vec2(1.0, 0.0));
  float c = hash(cell + vec2(0.0, 1.0)), d = hash(cell + vec2(1.0, 1.0));
  return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
void main() {
  vec3 colour = litColour();
  if (vVariation > 0.0) {
    float patches = valueNoise(vGround * 0.18) * 0.7 + valueNoise(vGround * 0.9) * 0.3;
    colour *= 1.0 + vVariation * (patches - 0.5) * 2.0;
  }
  fragColor = vec4(colour, 1.0);
}
)";

constexpr GLsizei kInstanceStride = sizeof(MeshInstance);

}  // namespace

MeshRenderer::MeshRenderer()
    : shader_(std::make_unique<ShaderProgram>("mesh", kVertexShader.c_str(), kFragmentShader.c_str())),
      depthShader_(
          std::make_unique<ShaderProgram>("mesh depth", kVertexShader.c_str(), kDepthOnlyFragmentShader)),
      floorShader_(std::make_unique<ShaderProgram>("floor", kFloorVertexShader.c_str(),
                                                   kFloorFragmentShader.c_str())) {
  std::vector<MeshVertex> allVertices;
  std::vector<std::uint32_t> allIndices;
  for (engine::MeshShape shape : engine::enumMembers<engine::MeshShape>()) {
    const MeshGeometry geometry = buildMeshGeometry(shape);
    IndexRange& range = shapes_[static_cast<std::size_t>(shape)];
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
  instances_.bind();
  enableInstanceAttributes(3, 12);
  glBindVertexArray(0);
}

MeshRenderer::~MeshRenderer() {
  glDeleteVertexArrays(1, &vertexArray_);
  const GLuint buffers[] = {vertices_, indices_};
  glDeleteBuffers(2, buffers);
}

// Each shape's instances are reached by pointing the instance attributes at its part of the buffer.
void MeshRenderer::pointInstanceAttributes(std::size_t byteOffset) const {
  const auto at = [byteOffset](std::size_t offset) { return reinterpret_cast<void*>(byteOffset + offset); };
  pointTransformAttributes(3, byteOffset + offsetof(MeshInstance, model), 7,
                           byteOffset + offsetof(MeshInstance, normalMatrix), kInstanceStride);
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(MeshInstance, color)));
  glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(MeshInstance, stretch)));
  glVertexAttribPointer(12, 1, GL_FLOAT, GL_FALSE, kInstanceStride, at(offsetof(MeshInstance, variation)));
}

void MeshRenderer::upload(const DrawList& list) {
  list_ = &list;
  const std::size_t total = list.meshCount();
  if (total == 0) return;
  instances_.begin(total * sizeof(MeshInstance));
  instances_.append(list.floors().data(), list.floors().size() * sizeof(MeshInstance));
  for (engine::MeshShape shape : engine::enumMembers<engine::MeshShape>()) {
    const auto& group = list.meshes(shape);
    instances_.append(group.data(), group.size() * sizeof(MeshInstance));
  }
}

void MeshRenderer::drawInstances(engine::MeshShape shape, std::size_t byteOffset, std::size_t count) const {
  pointInstanceAttributes(byteOffset);
  shapes_[static_cast<std::size_t>(shape)].drawInstanced(count);
}

// Every shape's instances after the floors, one instanced draw per shape.
int MeshRenderer::drawGroups() {
  int drawCalls = 0;
  std::size_t offset = list_->floors().size() * sizeof(MeshInstance);
  glBindVertexArray(vertexArray_);
  instances_.bind();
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

// Floors throw no shadow worth a pass.
int MeshRenderer::drawDepth(const glm::mat4& lightViewProjection) {
  if (!list_ || list_->meshCount() == list_->floors().size()) return 0;
  useDepthPass(*depthShader_, lightViewProjection);
  return drawGroups();
}

int MeshRenderer::drawFloors(const CameraView& eye, const Lighting& light) {
  if (!list_ || list_->floors().empty()) return 0;
  useLitPass(*floorShader_, eye, light);
  // Nothing lies under a floor, so each is simply painted over the last, the depth buffer left alone.
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(vertexArray_);
  instances_.bind();
  drawInstances(engine::MeshShape::Plane, 0, list_->floors().size());
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  return 1;
}

int MeshRenderer::draw(const CameraView& eye, const Lighting& light) {
  if (!list_ || list_->meshCount() == list_->floors().size()) return 0;
  useLitPass(*shader_, eye, light);
  const int drawCalls = drawGroups();
  glDisable(GL_CULL_FACE);
  return drawCalls;
}

}  // namespace render
