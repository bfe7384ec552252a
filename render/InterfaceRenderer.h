#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>

#include "engine/math/Types.h"
#include "render/Font.h"
#include "render/GlyphAtlasCache.h"

namespace render {

class InterfaceDrawList;
class ShaderProgram;
struct InterfaceImage;
struct InterfaceText;

// Draws the screen interface over the scene: plain and round images (with their fills) and labels,
// in the list's order. Consecutive widgets share one draw; a label at a different text size from
// the one before it starts another, as each size has its own glyph texture.
class InterfaceRenderer {
 public:
  // Without a font, labels draw nothing.
  explicit InterfaceRenderer(std::optional<Font> font);
  ~InterfaceRenderer();
  InterfaceRenderer(const InterfaceRenderer&) = delete;
  InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

  // Returns the number of draw calls.
  int draw(const InterfaceDrawList& list, engine::Vec2 frameSize);
  const GlyphAtlasCache& glyphs() const { return glyphs_; }
  // The size text takes at a pixel height, as drawn (nothing without a font).
  engine::Vec2 measureText(std::string_view text, int pixelHeight);

 private:
  struct Vertex {
    engine::Vec2 position;  // frame pixels, origin bottom-left
    engine::Vec2 uv;        // glyphs: atlas coordinates; images: -1..1 across the full rectangle
    engine::Color color;
    engine::Vec3 shape;    // x: 1 for glyph coverage, y: 1 for a round mask, z: radial fill share
    engine::Vec3 corners;  // images: half the full rectangle's size and the corners' radius, pixels
  };
  struct Batch {
    GLuint texture = 0;
    std::size_t first = 0;
    std::size_t count = 0;
  };

  void addImage(const InterfaceImage& image);
  void addText(const InterfaceText& text);
  void addQuad(const Vertex& lowLeft, const Vertex& highRight);
  void useTexture(GLuint texture);

  GlyphAtlasCache glyphs_;
  std::unique_ptr<ShaderProgram> shader_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace render
