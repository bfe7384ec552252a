/*
 * Draws one frame's effects from a draw list in at most two calls, one for the ribbons and one for
 * the particles; an empty list costs none. The constructor builds both programs, records each
 * vertex layout in its own vertex array and makes the stripe texture, and the destructor frees
 * them. Every draw refills the two buffers from the list, so no effect carries over between
 * frames. Depth writes are on again afterwards, but once something was drawn blending stays
 * enabled and face culling disabled, so a later pass must set those for itself.
 */
#include "render/EffectsRenderer.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "render/CameraView.h"
#include "render/EffectsDrawList.h"
#include "render/ShaderProgram.h"

namespace render {

namespace {

// The version line has to come first in the text, hence no line break after the opening bracket.
// The locations 0 to 3 must match the attribute pointers set in the constructor.
constexpr const char* kRibbonVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aTextured;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColour;
out float vTextured;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vUV = aUV;
  vColour = aColour;
  vTextured = aTextured;
}
)";

// With vTextured at 0 the mix yields 1 and the stripes have no effect; at 1 the coverage is the
// texture's red channel. Plain and striped lines can therefore share one draw.
constexpr const char* kRibbonFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColour;
in float vTextured;
uniform sampler2D uStripes;
out vec4 fragColor;
void main() {
  float coverage = mix(1.0, texture(uStripes, vUV).r, vTextured);
  float a = vColour.a * coverage;
  if (a <= 0.0) discard;
  fragColor = vec4(vColour.rgb, a);
}
)";

// The quad's corners come from the vertex number, as for the blob shadows.
constexpr const char* kParticleVertexShader = R"(#version 330 core
layout(location = 0) in vec4 iSprite;  // centre xyz, size
layout(location = 1) in vec4 iColour;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vOffset;
out vec4 vColour;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, (gl_VertexID & 2) == 0 ? -1.0 : 1.0);
  vec3 world = iSprite.xyz + (uRight * corner.x + uUp * corner.y) * (iSprite.w * 0.5);
  gl_Position = uViewProjection * vec4(world, 1.0);
  vOffset = corner;
  vColour = iColour;
}
)";

// vOffset runs from -1 to 1 across the quad, so its length is the distance from the centre. Alpha
// is full up to 0.7, half at 0.85 and gone from 1.0 on, which cuts the quad's corners away.
constexpr const char* kParticleFragmentShader = R"(#version 330 core
in vec2 vOffset;
in vec4 vColour;
out vec4 fragColor;
void main() {
  float a = vColour.a * (1.0 - smoothstep(0.7, 1.0, length(vOffset)));
  if (a <= 0.0) discard;
  fragColor = vec4(vColour.rgb, a);
}
)";

constexpr int kStripeWidth = 64;
constexpr int kStripeHeight = 32;
constexpr int kSupersample = 4;

// One tile of chevrons: a ">" stroke whose tip, at the middle of the ribbon, leads its arms; a
// faint trail keeps the line readable between the arrows.
float chevronCoverage(float u, float v) {
  // 0 in the middle of the ribbon, 1 at both edges.
  const float fromMiddle = std::abs(v - 0.5f) * 2.0f;
  // Shifts the pattern back along the line towards the edges: the bright band covers u from 0.2 to
  // 0.55 in the middle, but from -0.15 to 0.2 at an edge.
  const float s = u + fromMiddle * 0.35f;
  // Keeping only the fraction wraps the band round the tile's ends, so neighbouring tiles join
  // without a seam.
  const float phase = s - std::floor(s);
  return (phase >= 0.2f && phase < 0.55f) ? 1.0f : 0.35f;
}

GLuint makeStripeTexture() {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kStripeWidth) * kStripeHeight);
  for (int y = 0; y < kStripeHeight; ++y)
    for (int x = 0; x < kStripeWidth; ++x) {
      // Averages 4 x 4 samples per pixel to smooth the slanted edges. A pixel fully inside the
      // stroke gets 255, one fully in the trail 89, and one with half its samples in each 172.
      float sum = 0;
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx)
          sum += chevronCoverage((x + (sx + 0.5f) / kSupersample) / kStripeWidth,
                                 (y + (sy + 0.5f) / kSupersample) / kStripeHeight);
      pixels[static_cast<std::size_t>(y) * kStripeWidth + x] =
          static_cast<std::uint8_t>(std::lround(255.0f * sum / (kSupersample * kSupersample)));
    }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The rows are packed without padding; this keeps the upload right even for a width that is not
  // a multiple of four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kStripeWidth, kStripeHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
               pixels.data());
  // Repeating along the line lets u grow past 1 for tiling and scrolling, while clamping across it
  // keeps the filter from reaching over to the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  // The minifying filter reads mipmaps, so without this step the texture would be incomplete and
  // could not be sampled.
  glGenerateMipmap(GL_TEXTURE_2D);
  return texture;
}

void enableBlendedOverTheScene() {
  glEnable(GL_DEPTH_TEST);
  // Effects are hidden by nearer scene surfaces but leave no depth themselves, so one effect never
  // blocks another behind it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour is blended by the source alpha, while the target's own alpha is kept as it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

}  // namespace

EffectsRenderer::EffectsRenderer()
    : ribbonShader_(std::make_unique<ShaderProgram>("ribbon", kRibbonVertexShader, kRibbonFragmentShader)),
      particleShader_(
          std::make_unique<ShaderProgram>("particle", kParticleVertexShader, kParticleFragmentShader)) {
  const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
  glGenVertexArrays(1, &ribbonArray_);
  glBindVertexArray(ribbonArray_);
  glGenBuffers(1, &ribbonBuffer_);
  // Each attribute pointer remembers the buffer bound at the time it is set, so the bind must come
  // first. Later uploads reuse the same buffer name and need no new pointers.
  glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
  const auto ribbonStride = static_cast<GLsizei>(sizeof(RibbonVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ribbonStride, at(offsetof(RibbonVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ribbonStride, at(offsetof(RibbonVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ribbonStride, at(offsetof(RibbonVertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, ribbonStride, at(offsetof(RibbonVertex, textured)));

  glGenVertexArrays(1, &particleArray_);
  glBindVertexArray(particleArray_);
  glGenBuffers(1, &particleBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  const auto particleStride = static_cast<GLsizei>(sizeof(ParticleInstance));
  glEnableVertexAttribArray(0);
  // Four floats starting at `position` also take in `size`, which must stay directly behind it in
  // ParticleInstance.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, particleStride, at(offsetof(ParticleInstance, position)));
  // Steps once per particle, so the four corners of a quad read the same instance.
  glVertexAttribDivisor(0, 1);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, particleStride, at(offsetof(ParticleInstance, colour)));
  glVertexAttribDivisor(1, 1);
  glBindVertexArray(0);
  stripes_ = makeStripeTexture();
}

// Defined here, where ShaderProgram is a complete type, as the unique_ptr members need. The GL
// context must still be current.
EffectsRenderer::~EffectsRenderer() {
  const GLuint arrays[] = {ribbonArray_, particleArray_};
  glDeleteVertexArrays(2, arrays);
  const GLuint buffers[] = {ribbonBuffer_, particleBuffer_};
  glDeleteBuffers(2, buffers);
  glDeleteTextures(1, &stripes_);
}

int EffectsRenderer::draw(const EffectsDrawList& list, const CameraView& eye) {
  const int calls = drawRibbons(list, eye) + drawParticles(list, eye);
  // Clearing the depth buffer obeys this mask too, so leaving it off would keep the next frame's
  // clear from working.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return calls;
}

int EffectsRenderer::drawRibbons(const EffectsDrawList& list, const CameraView& eye) {
  const auto& vertices = list.ribbons();
  if (vertices.empty()) return 0;
  glBindVertexArray(ribbonArray_);
  glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RibbonVertex)),
               vertices.data(), GL_STREAM_DRAW);
  ribbonShader_->use();
  ribbonShader_->set("uViewProjection", eye.viewProjection);
  // A sampler takes the number of a texture unit, not a texture name; 0 matches GL_TEXTURE0 below.
  ribbonShader_->set("uStripes", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, stripes_);
  enableBlendedOverTheScene();
  // A path on the ground shares the floor's depth: lift it as the shadows are lifted.
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the depth towards the eye: the first grows with the surface's slope, the
  // second is a constant in the smallest depth steps.
  glPolygonOffset(-1.0f, -4.0f);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  return 1;
}

int EffectsRenderer::drawParticles(const EffectsDrawList& list, const CameraView& eye) {
  const auto& particles = list.particles();
  if (particles.empty()) return 0;
  glBindVertexArray(particleArray_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles.size() * sizeof(ParticleInstance)),
               particles.data(), GL_STREAM_DRAW);
  particleShader_->use();
  particleShader_->set("uViewProjection", eye.viewProjection);
  particleShader_->set("uRight", eye.right);
  particleShader_->set("uUp", eye.up);
  enableBlendedOverTheScene();
  // Vertices 0 to 3 become the corners (-1,-1), (1,-1), (-1,1) and (1,1). Instances are blended in
  // buffer order, so the list's far-to-near sorting carries through.
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
  return 1;
}

}  // namespace render
