/*
 * Draws the list's blob shadows as flat quads, one instance per shadow, that the fragment shader
 * rounds into soft discs. The constructor records the instance layout in the vertex array once;
 * each draw then refills the buffer and blends the discs over what is already in the frame, tested
 * against its depth.
 */
#include "render/ShadowRenderer.h"

#include "render/CameraView.h"
#include "render/DrawList.h"
#include "render/ShaderProgram.h"

namespace render {

namespace {

// The disc's corners come from the vertex number, so the quad needs no vertex buffer of its own.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 iDisc;      // centre xyz, radius
layout(location = 1) in float iStrength;
uniform mat4 uViewProjection;
out vec2 vOffset;
out float vStrength;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, (gl_VertexID & 2) == 0 ? -1.0 : 1.0);
  vec3 world = iDisc.xyz + vec3(corner.x, 0.0, corner.y) * iDisc.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
  vOffset = corner;
  vStrength = iStrength;
}
)";

// Full darkness is half the strength, held to 0.3 of the radius and faded out at the rim. With
// strength 1, alpha is 0.5 at the centre and 0.25 at 0.65 of the radius; the quad's corners, past
// 1, are discarded.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vOffset;
in float vStrength;
out vec4 fragColor;
void main() {
  float d = length(vOffset);
  float a = vStrength * 0.5 * (1.0 - smoothstep(0.3, 1.0, d));
  if (a <= 0.0) discard;
  fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

}  // namespace

ShadowRenderer::ShadowRenderer()
    : shader_(std::make_unique<ShaderProgram>("shadow", kVertexShader, kFragmentShader)) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const auto stride = static_cast<GLsizei>(sizeof(BlobShadow));
  glEnableVertexAttribArray(0);
  // Reads four floats from centre onwards, so the radius must directly follow centre in
  // BlobShadow.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(BlobShadow, centre)));
  // A divisor of 1 advances the attribute once per disc, so all four corners share it.
  glVertexAttribDivisor(0, 1);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(BlobShadow, strength)));
  glVertexAttribDivisor(1, 1);
  glBindVertexArray(0);
}

ShadowRenderer::~ShadowRenderer() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &instances_);
}

int ShadowRenderer::draw(const DrawList& list, const CameraView& eye) {
  const auto& shadows = list.shadows();
  if (shadows.empty()) return 0;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows.size() * sizeof(BlobShadow)), shadows.data(),
               GL_STREAM_DRAW);
  shader_->use();
  shader_->set("uViewProjection", eye.viewProjection);
  glEnable(GL_DEPTH_TEST);
  // Discs are hidden by nearer things but write no depth, so overlapping ones both darken the
  // ground.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // The source is black, so alpha 0.25 leaves 75% of the colour beneath; the frame's own alpha is
  // kept.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // Lift the discs off the floor they lie on, without moving them in the scene.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(shadows.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Clearing depth obeys this mask too, so it is turned back on.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return 1;
}

}  // namespace render
