/*
 * Holds the GL steps shared by instanced drawing. A frame starts the instance buffer, appends its
 * instances, points the attributes at one mesh's share of them and draws that mesh's index range.
 * The attribute calls act on whichever vertex array and buffer are bound, so the caller must bind
 * both first.
 */
#include "render/InstancedDraw.h"

#include <algorithm>
#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/CameraView.h"
#include "render/Lighting.h"
#include "render/ShaderProgram.h"

namespace render {

// Has no version line of its own, as it is joined behind other text that begins with one.
const char* const kLitFragmentShader = R"(
out vec4 fragColor;
void main() {
  fragColor = vec4(litColour(), 1.0);
}
)";

const char* const kDepthOnlyFragmentShader = R"(#version 330 core
void main() {}
)";

// GL takes the start as a byte offset: with 4-byte indices, firstIndex 6 becomes 24.
void IndexRange::drawInstanced(std::size_t instances) const {
  glDrawElementsInstancedBaseVertex(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)),
                                    static_cast<GLsizei>(instances), baseVertex);
}

InstanceBuffer::InstanceBuffer() { glGenBuffers(1, &buffer_); }

InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(1, &buffer_); }

void InstanceBuffer::begin(std::size_t bytes) {
  bind();
  capacity_ = std::max(capacity_, bytes);
  // A null pointer reserves a new store without filling it; its contents are undefined until
  // appended.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  written_ = 0;
}

// All appends of a frame together must fit the size given to begin(), since this call cannot
// enlarge the store.
void InstanceBuffer::append(const void* data, std::size_t bytes) {
  if (bytes == 0) return;
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(written_), static_cast<GLsizeiptr>(bytes), data);
  written_ += bytes;
}

void enableInstanceAttributes(GLuint first, GLuint last) {
  for (GLuint location = first; location <= last; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
}

void pointTransformAttributes(GLuint modelLocation, std::size_t modelOffset, GLuint normalLocation,
                              std::size_t normalOffset, GLsizei stride) {
  const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
  // One attribute location holds at most four floats, so a matrix takes one per column: 16 bytes
  // apart here, 12 for the normal matrix.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(modelLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
                          at(modelOffset + column * sizeof(glm::vec4)));
  for (GLuint column = 0; column < 3; ++column)
    glVertexAttribPointer(normalLocation + column, 3, GL_FLOAT, GL_FALSE, stride,
                          at(normalOffset + column * sizeof(glm::vec3)));
}

// Sets each state it relies on, because an earlier pass may have left blending on or culling off.
void useLitPass(const ShaderProgram& shader, const CameraView& eye, const Lighting& light) {
  shader.use();
  shader.set("uViewProjection", eye.viewProjection);
  applyLighting(shader, light);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
}

// Depth, culling and blending stay as the caller set them.
void useDepthPass(const ShaderProgram& shader, const glm::mat4& lightViewProjection) {
  shader.use();
  shader.set("uViewProjection", lightViewProjection);
}

}  // namespace render
