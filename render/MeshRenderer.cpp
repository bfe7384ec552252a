/*
 * Packs every primitive shape into one vertex and one index buffer at construction, then draws
 * each shape's instances with a single instanced call. Each frame upload() must run before the
 * draws: it keeps a pointer to the list and writes the floors' instances first, then each shape's
 * group in enumMembers order. drawGroups() finds the groups again by walking that same order and
 * adding up their sizes, so the two loops must change together. drawDepth() and draw() share
 * drawGroups() and differ in program and matrices, while drawFloors() reads the head of the
 * buffer.
 */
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

// What every mesh vertex shader takes: a shape's corner and its instance (see MeshInstance).
const char* const kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iStretch;
layout(location = 12) in float iVariation;
uniform mat4 uViewProjection;
)";

// The stretch is added before iModel, so it is in object space and scales with the instance. With
// iStretch 0.5, a capsule's top corner goes from y 0.5 to 1.0 and its bottom one from -0.5 to
// -1.0. Each half moves as a whole, so the normals need no change, and corners with aCap 0 ignore
// the stretch.
const std::string kVertexShader = std::string("#version 330 core\n") + kLitVertex + kMeshInputs + R"(
void main() {
  vec3 local = aPosition + vec3(0.0, aCap * iStretch, 0.0);
  vec4 world = iModel * vec4(local, 1.0);
  gl_Position = uViewProjection * world;
  light(iColor.rgb, iNormalMatrix * aNormal, world.xyz, 0.0);
}
)";

const std::string kFragmentShader = std::string("#version 330 core\n") + kLitShading + kLitFragmentShader;

// Floors also hand their ground place and patchiness to the fragments.
const std::string kFloorVertexShader = std::string("#version 330 core\n") + kLitVertex + kMeshInputs + R"(
out vec3 vGroundPatch;  // the ground's x and z, and the floor's patchiness
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vGroundPatch = vec3(world.xz, iVariation);
  light(iColor.rgb, iNormalMatrix * aNormal, world.xyz, 0.0);
}
)";

// Soft patches some eight units across from crossed waves, bent by slower ones so that they do
// not line up, on the ground's own coordinates: the pattern stays put under a moving camera. A few
// instructions a pixel, since the ground covers most of the screen and a software renderer pays
// for each.
const std::string kFloorFragmentShader = std::string("#version 330 core\n") + kLitShading + R"(
in vec3 vGroundPatch;
out vec4 fragColor;
// A wave like sin(2 pi t), from a triangle wave rounded off: a handful of instructions.
float wave(float t) {
  float triangle = 1.0 - 4.0 * abs(fract(t + 0.25) - 0.5);
  return triangle * (1.5 - 0.5 * triangle * triangle);
}
void main() {
  vec3 colour = litColour();
  vec2 p = vGroundPatch.xy;
  float patches = wave(p.x * 0.12 + wave(p.y * 0.09) * 0.27) * wave(p.y * 0.11 + wave(p.x * 0.075) * 0.3);
  colour *= 1.0 + vGroundPatch.z * patches;
  fragColor = vec4(colour, 1.0);
}
)";

constexpr GLsizei kInstanceStride = sizeof(MeshInstance);

}  // namespace

// Needs a current GL context. The depth program reuses the lit vertex shader, so a stretched
// capsule throws a stretched shadow.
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
    // The range is taken before the shape is appended, so the current sizes are its start. If the
    // first shape had 24 vertices and 36 indices, the second would get firstIndex 36 (counted in
    // indices, not bytes) and baseVertex 24. Indices are copied unshifted and still count from
    // their own shape's first vertex, which is why baseVertex is kept.
    range.indexCount = static_cast<GLsizei>(geometry.indices.size());
    range.firstIndex = allIndices.size();
    range.baseVertex = static_cast<GLint>(allVertices.size());
    allVertices.insert(allVertices.end(), geometry.vertices.begin(), geometry.vertices.end());
    allIndices.insert(allIndices.end(), geometry.indices.begin(), geometry.indices.end());
  }
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertices_);
  // glVertexAttribPointer records the buffer bound at the time of the call, so attributes 0 to 2
  // stay on this one after another is bound for the instances.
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
  // The vertex array remembers this binding, so it must be made while the array is bound and not
  // undone before the array is released.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(allIndices.size() * sizeof(std::uint32_t)),
               allIndices.data(), GL_STATIC_DRAW);
  instances_.bind();
  // Locations 3 to 12 are the instance's: the model matrix takes 3 to 6, the normal matrix 7 to 9,
  // then colour, stretch and variation. Their pointers are set before each draw, since they depend
  // on where the group starts.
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
  // OpenGL 3.3 has no base instance for a draw call, so the start of a group goes into the
  // pointers instead. The vertex array and the instance buffer must both be bound by the caller.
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
  // The list is already stored, so the draws that follow see its zero count and return without
  // touching the buffer.
  if (total == 0) return;
  instances_.begin(total * sizeof(MeshInstance));
  // Floors go first so that drawFloors() can start at byte 0.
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
    // Advances for empty groups too, by nothing. With 2 floors and groups of 3, 0 and 5, the
    // groups start at instances 2, 5 and 5.
    offset += group.size() * sizeof(MeshInstance);
  }
  glBindVertexArray(0);
  return drawCalls;
}

// Floors throw no shadow worth a pass.
int MeshRenderer::drawDepth(const glm::mat4& lightViewProjection) {
  // meshCount() includes the floors, so equality means there are only floors, or nothing at all.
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
  // Instances are drawn in buffer order, so with the depth test off the list's order decides which
  // floor ends up on top.
  drawInstances(engine::MeshShape::Plane, 0, list_->floors().size());
  glBindVertexArray(0);
  // The looks drawn after the floors rely on the depth test being back on.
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
