#include "render/InterfaceRenderer.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include <glm/gtc/matrix_transform.hpp>

#include "render/InterfaceDrawList.h"
#include "render/ShaderProgram.h"

namespace render {

namespace {

// Residual scales this close to 1 draw text on whole pixels, as baked.
constexpr float kUnscaledTolerance = 0.005f;

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aShape;
layout(location = 4) in vec3 aCorners;
uniform mat4 uTransform;
out vec2 vUV;
out vec4 vColor;
out vec3 vShape;
out vec3 vCorners;
void main() {
  gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
  vUV = aUV;
  vColor = aColor;
  vShape = aShape;
  vCorners = aCorners;
}
)";

// Round images fade over about one pixel at their rim, and so do rounded corners (the distance to
// a rectangle shrunk by the radius, in pixels: vCorners holds the half size and the radius). A
// radial fill keeps the part of the pie from 12 o'clock clockwise (uv y points up) up to its share
// of the turn.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in vec3 vShape;
in vec3 vCorners;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float a = vColor.a;
  if (vShape.x > 0.5) {
    a *= texture(uAtlas, vUV).r;
  } else {
    if (vShape.y > 0.5) {
      float d = length(vUV);
      float rim = max(fwidth(d), 1e-4);
      a *= clamp((1.0 - d) / rim + 0.5, 0.0, 1.0);
    } else if (vCorners.z > 0.0) {
      vec2 q = abs(vUV * vCorners.xy) - (vCorners.xy - vCorners.z);
      float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vCorners.z;
      a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (vShape.z < 1.0) {
      float turn = atan(vUV.x, vUV.y) / 6.28318531;
      if (turn < 0.0) turn += 1.0;
      if (turn > vShape.z) a = 0.0;
    }
  }
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// Fractions of the free space left of and below the text block.
engine::Vec2 alignmentOf(engine::TextAlignment alignment) {
  const int index = static_cast<int>(alignment);
  const float horizontal = static_cast<float>(index % 3) * 0.5f;
  const float vertical = 1.0f - static_cast<float>(index / 3) * 0.5f;  // upper rows sit high
  return {horizontal, vertical};
}

}  // namespace

InterfaceRenderer::InterfaceRenderer(std::optional<Font> font)
    : glyphs_(std::move(font)),
      shader_(std::make_unique<ShaderProgram>("interface", kVertexShader, kFragmentShader)) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, shape)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, corners)));
  glBindVertexArray(0);
}

InterfaceRenderer::~InterfaceRenderer() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &buffer_);
}

void InterfaceRenderer::addQuad(const Vertex& low, const Vertex& high) {
  Vertex lowRight = low, highLeft = high;
  lowRight.position.x = high.position.x;
  lowRight.uv.x = high.uv.x;
  highLeft.position.x = low.position.x;
  highLeft.uv.x = low.uv.x;
  vertices_.insert(vertices_.end(), {low, lowRight, high, low, high, highLeft});
  batches_.back().count += 6;
}

// A widget needing `texture` joins the current draw unless that draw already uses another one.
void InterfaceRenderer::useTexture(GLuint texture) {
  if (batches_.empty() ||
      (texture != 0 && batches_.back().texture != 0 && batches_.back().texture != texture)) {
    batches_.push_back(Batch{texture, vertices_.size(), 0});
  } else if (texture != 0) {
    batches_.back().texture = texture;
  }
}

void InterfaceRenderer::addImage(const InterfaceImage& image) {
  useTexture(0);
  const engine::Vec2 centre = image.full.center();
  const engine::Vec2 half = image.full.size() * 0.5f;
  const auto local = [&](engine::Vec2 p) { return (p - centre) / half; };
  const engine::Vec3 shape(0.0f, image.round ? 1.0f : 0.0f, image.radialFill);
  const float radius = std::min(image.cornerRadius, std::min(half.x, half.y));
  const engine::Vec3 corners(half, std::max(0.0f, radius));
  addQuad(Vertex{image.shown.min, local(image.shown.min), image.color, shape, corners},
          Vertex{image.shown.max, local(image.shown.max), image.color, shape, corners});
}

void InterfaceRenderer::addText(const InterfaceText& text) {
  const GlyphAtlasCache::Entry* atlas = glyphs_.atlas(text.pixelHeight);
  if (!atlas) return;
  useTexture(atlas->texture);
  const FontAtlas& glyphs = *atlas->glyphs;
  const bool unscaled = std::abs(text.scale - 1.0f) < kUnscaledTolerance;
  const float scale = unscaled ? 1.0f : text.scale;
  const engine::Vec2 block = glyphs.measure(text.text) * scale;
  const engine::Vec2 align = alignmentOf(text.alignment);
  const engine::Vec2 room = text.rect.size() - block;
  // The block's top-left corner; glyphs are laid out from there with y running down.
  float left = text.rect.min.x + room.x * align.x;
  float top = text.rect.min.y + block.y + room.y * align.y;
  if (unscaled) {
    left = std::round(left);
    top = std::round(top);
  }
  const engine::Vec3 glyph(1.0f, 0.0f, 1.0f);
  for (const GlyphQuad& q : glyphs.layout(text.text, align.x, unscaled)) {
    // The atlas's rows run down, the frame's y up: a glyph's top row is at the larger y.
    const engine::Vec2 low(left + q.x0 * scale, top - q.y1 * scale);
    const engine::Vec2 high(left + q.x1 * scale, top - q.y0 * scale);
    addQuad(Vertex{low, {q.u0, q.v1}, text.color, glyph, {}},
            Vertex{high, {q.u1, q.v0}, text.color, glyph, {}});
  }
}

engine::Vec2 InterfaceRenderer::measureText(std::string_view text, int pixelHeight) {
  const GlyphAtlasCache::Entry* atlas = glyphs_.atlas(pixelHeight);
  if (!atlas) return engine::Vec2(0.0f);
  return atlas->glyphs->measure(text);
}

int InterfaceRenderer::draw(const InterfaceDrawList& list, engine::Vec2 frameSize) {
  vertices_.clear();
  batches_.clear();
  glyphs_.beginFrame();
  for (const InterfaceItem& item : list.items()) {
    if (const auto* image = std::get_if<InterfaceImage>(&item)) addImage(*image);
    if (const auto* text = std::get_if<InterfaceText>(&item)) addText(*text);
  }
  if (vertices_.empty()) return 0;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  shader_->use();
  // The engine's screen convention (origin bottom-left, y up) is GL's own, so no flip is needed here.
  shader_->set("uTransform", glm::ortho(0.0f, frameSize.x, 0.0f, frameSize.y, -1.0f, 1.0f));
  shader_->set("uAtlas", 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  int calls = 0;
  for (const Batch& batch : batches_) {
    if (batch.count == 0) continue;
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++calls;
  }
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  return calls;
}

}  // namespace render
