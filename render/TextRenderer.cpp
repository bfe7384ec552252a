/*
 * Turns strings and flat panels into coloured triangles and draws them in the scene or over the
 * screen. Both public draw calls get an atlas from atlasFor, append six vertices per rectangle or
 * glyph to the shared vertices_, and end in flush, which uploads, draws and empties that list.
 * Panels and glyphs use the same vertex format and shader, so they mix in one batch and are
 * blended in the order they were appended. An OpenGL context has to be current from construction
 * to destruction. Without an atlas, scene labels keep their panels while the screen panel is left
 * out entirely.
 */
#include "render/TextRenderer.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/view/WorldLabel.h"
#include "render/AtlasTexture.h"
#include "render/CameraView.h"
#include "render/DrawList.h"
#include "render/ShaderProgram.h"

namespace render {

namespace {

constexpr float kWorldAtlasPixels = 64.0f;  // labels are scaled in the scene; one bake serves all
constexpr float kPanelPadding = 0.3f;       // around the text, in lines

// The attribute locations 0 to 3 must agree with the pointers set in the TextRenderer constructor.
// Positions arrive in world units or in screen pixels; uTransform alone tells the two uses apart.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSolid;
uniform mat4 uTransform;
out vec2 vUV;
out vec4 vColor;
out float vSolid;
void main() {
  gl_Position = uTransform * vec4(aPosition, 1.0);
  vUV = aUV;
  vColor = aColor;
  vSolid = aSolid;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in float vSolid;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float coverage = mix(texture(uAtlas, vUV).r, 1.0, vSolid);
  float a = vColor.a * coverage;
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace

TextRenderer::TextRenderer(std::optional<Font> font)
    : font_(std::move(font)),
      shader_(std::make_unique<ShaderProgram>("text", kVertexShader, kFragmentShader)) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &buffer_);
  // The buffer has to be bound before the pointers are set, because the vertex array records the
  // buffer bound at each glVertexAttribPointer call. flush can then refill the same buffer without
  // describing the layout again.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, solid)));
  glBindVertexArray(0);
}

TextRenderer::~TextRenderer() {
  // OpenGL ignores the name 0, so an atlas that was never baked needs no check here.
  glDeleteTextures(1, &worldAtlas_.texture);
  glDeleteTextures(1, &screenAtlas_.texture);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &buffer_);
}

// Screen text is baked at exactly the size it is shown, so it stays crisp at any window scale;
// the atlas is baked again only when that size changes.
TextRenderer::Atlas* TextRenderer::atlasFor(float pixelHeight, bool forScreen) {
  if (!font_) return nullptr;
  Atlas& atlas = forScreen ? screenAtlas_ : worldAtlas_;
  // Whole pixel heights let 17.6 and 18.2 share the bake for 18. Scene labels ignore pixelHeight
  // and stay with the one fixed size.
  const float wanted = forScreen ? std::round(pixelHeight) : kWorldAtlasPixels;
  if (atlas.glyphs && atlas.glyphs->pixelHeight() == wanted) return &atlas;
  std::string error;
  auto glyphs = FontAtlas::bake(*font_, wanted, forScreen ? 2 : 1, error);
  if (!glyphs) {
    // One flag covers both atlases, so a font that cannot be baked is logged once although the
    // bake is tried again on each call.
    if (!warned_) engine::Log::warning(error);
    warned_ = true;
    return nullptr;
  }
  // The old texture goes only after the new bake has succeeded, so a failed bake leaves the
  // earlier glyphs and texture as a matching pair.
  glDeleteTextures(1, &atlas.texture);
  atlas.texture = uploadAtlasTexture(*glyphs, !forScreen);
  atlas.glyphs = std::move(glyphs);
  return &atlas;
}

// Corners are in atlas pixels from the frame's origin, y growing along `down`; at scale 0.01, x =
// 50 lies half a unit to the right. Triangles a-b-c and a-c-d share the diagonal from the top-left
// to the bottom-right corner.
void TextRenderer::addRect(const Frame& f, engine::Vec2 from, engine::Vec2 to, engine::Color color) {
  const auto at = [&f](float x, float y) {
    return f.origin + f.right * (x * f.scale) + f.down * (y * f.scale);
  };
  const Vertex a{at(from.x, from.y), {0, 0}, color, 1}, b{at(to.x, from.y), {0, 0}, color, 1};
  const Vertex c{at(to.x, to.y), {0, 0}, color, 1}, d{at(from.x, to.y), {0, 0}, color, 1};
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void TextRenderer::addText(const Atlas& atlas, const Frame& f, std::string_view text, engine::Color color,
                           float align, bool snap) {
  const auto at = [&f](float x, float y) {
    return f.origin + f.right * (x * f.scale) + f.down * (y * f.scale);
  };
  // The layout yields quads in atlas pixels, so the frame places them exactly as addRect places a
  // panel; solid 0 makes the shader read the atlas.
  for (const GlyphQuad& q : atlas.glyphs->layout(text, align, snap)) {
    const Vertex a{at(q.x0, q.y0), {q.u0, q.v0}, color, 0}, b{at(q.x1, q.y0), {q.u1, q.v0}, color, 0};
    const Vertex c{at(q.x1, q.y1), {q.u1, q.v1}, color, 0}, d{at(q.x0, q.y1), {q.u0, q.v1}, color, 0};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  }
}

// Returns the number of draw calls, 0 or 1. Depth and culling state are the caller's to set
// beforehand; blending is left switched on.
int TextRenderer::flush(const glm::mat4& transform, GLuint texture) {
  if (vertices_.empty()) return 0;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  shader_->use();
  shader_->set("uTransform", transform);
  shader_->set("uAtlas", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_BLEND);
  // Colour blends by source alpha, while the target's own alpha is kept as it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  // Without this the next call would draw this batch again under its own transform.
  vertices_.clear();
  return 1;
}

int TextRenderer::drawLabels(const std::vector<LabelPlacement>& labels, const CameraView& eye) {
  if (labels.empty()) return 0;
  Atlas* atlas = atlasFor(kWorldAtlasPixels, false);
  const float atlasLine = atlas ? atlas->glyphs->lineHeight() : kWorldAtlasPixels;
  for (const LabelPlacement& p : labels) {
    const engine::WorldLabel& label = *p.label;
    const float scale = p.lineHeight / atlasLine;  // world units per atlas pixel
    const engine::Vec2 block = atlas ? atlas->glyphs->measure(label.text) : engine::Vec2(0.0f, atlasLine);
    // Half the block to the left and half of it up turns the label's centre into the top-left
    // corner that the frame needs.
    const Frame frame{p.position - p.right * (block.x * 0.5f * scale) + p.up * (block.y * 0.5f * scale),
                      p.right, -p.up, scale};
    if (label.background.a > 0.0f) {
      const float pad = kPanelPadding * atlasLine;
      addRect(frame, {-pad, -pad * 0.5f}, {block.x + pad, block.y + pad * 0.5f}, label.background);
    }
    // Text follows its own panel into the list, so it blends over it.
    if (atlas) addText(*atlas, frame, label.text, label.color, 0.5f, false);
  }
  glEnable(GL_DEPTH_TEST);
  // Labels are hidden by nearer scenery but leave no depth behind that would cut off whatever is
  // drawn after them.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Panels and their text lie in one plane: the later quad wins where depths tie.
  glDepthFunc(GL_LEQUAL);
  const int calls = flush(eye.viewProjection, atlas ? atlas->texture : 0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  return calls;
}

int TextRenderer::drawScreenPanel(std::string_view text, engine::Vec2 corner, float pixelHeight,
                                  engine::Vec2 screenSize) {
  Atlas* atlas = atlasFor(pixelHeight, true);
  if (!atlas) return 0;
  const engine::Vec2 block = atlas->glyphs->measure(text);
  // A whole-pixel margin keeps the text on the pixel grid when `corner` is whole: a line height of
  // 22 gives 6.6, rounded to 7.
  const float pad = std::round(kPanelPadding * atlas->glyphs->lineHeight());
  const Frame frame{engine::Vec3(corner.x + pad, corner.y + pad, 0), {1, 0, 0}, {0, 1, 0}, 1.0f};
  addRect(frame, {-pad, -pad}, {block.x + pad, block.y + pad}, engine::Color{0, 0, 0, 0.6f});
  addText(*atlas, frame, text, engine::Color{1, 1, 1, 1}, 0.0f, true);
  glDisable(GL_DEPTH_TEST);
  // Bottom and top are swapped so that y grows downwards: on a screen 960 high, y = 0 maps to +1
  // and y = 960 to -1.
  const glm::mat4 pixels = glm::ortho(0.0f, screenSize.x, screenSize.y, 0.0f, -1.0f, 1.0f);
  const int calls = flush(pixels, atlas->texture);
  glEnable(GL_DEPTH_TEST);
  return calls;
}

}  // namespace render
