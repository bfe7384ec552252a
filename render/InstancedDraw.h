#pragma once

#include <cstddef>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

namespace render {

class ShaderProgram;
struct CameraView;
struct Lighting;

// What the primitive looks and the models are drawn with alike: many meshes in one shared vertex
// and index store, each reached by its range and drawn once for all its instances; the frame's
// instances in one buffer; and the lit and depth-only passes.

// The fragment stages of the lit pass (kLitShading's colour, opaque; after the version line and
// kLitShading) and of the sun's depth pass (a whole program text).
extern const char* const kLitFragmentShader;
extern const char* const kDepthOnlyFragmentShader;

// One mesh's place in the shared store.
struct IndexRange {
  GLsizei indexCount = 0;
  std::size_t firstIndex = 0;
  GLint baseVertex = 0;

  // One instanced draw of the mesh, with the instance attributes already pointed at its instances.
  void drawInstanced(std::size_t instances) const;
};

// The frame's instances. A fresh store each frame (orphaning), so the driver never waits for last
// frame's draws; it grows to the largest frame and never shrinks.
class InstanceBuffer {
 public:
  InstanceBuffer();
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  void bind() const { glBindBuffer(GL_ARRAY_BUFFER, buffer_); }
  // Binds the buffer and starts the frame's store, of `bytes` at least.
  void begin(std::size_t bytes);
  // Writes `bytes` after what this frame wrote so far.
  void append(const void* data, std::size_t bytes);

 private:
  GLuint buffer_ = 0;
  std::size_t capacity_ = 0;
  std::size_t written_ = 0;
};

// Marks the attribute locations `first` to `last` as read once per instance.
void enableInstanceAttributes(GLuint first, GLuint last);
// Points a mat4 instance attribute (four locations from `modelLocation`) and a mat3 (three from
// `normalLocation`) at instances `stride` bytes apart, whose matrices are at those byte offsets.
// GL 3.3 has no base instance, so each mesh's instances are reached through these offsets.
void pointTransformAttributes(GLuint modelLocation, std::size_t modelOffset, GLuint normalLocation,
                              std::size_t normalOffset, GLsizei stride);

// The lit pass as the eye sees it: `shader` in use with the eye's projection and the light, opaque,
// back faces culled. The eye space mirrors the scene's axes (see engine::Camera::viewMatrix), so
// outward faces wind clockwise.
void useLitPass(const ShaderProgram& shader, const CameraView& eye, const Lighting& light);
// The sun's depth pass: `shader` in use with the light's projection.
void useDepthPass(const ShaderProgram& shader, const glm::mat4& lightViewProjection);

}  // namespace render
