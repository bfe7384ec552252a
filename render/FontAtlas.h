#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"

namespace render {

class Font;

// One glyph's rectangle on screen, in pixels from the text's top-left corner (y down), and where
// it sits in the atlas (texture coordinates 0..1).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

// Printable ASCII of one font baked at one pixel size into a single-channel coverage bitmap. Other
// characters show as '?', one per UTF-8 sequence.
class FontAtlas {
 public:
  // `oversample` > 1 bakes finer glyph positions for small screen text. Null (and `error`) if the
  // glyphs do not fit the largest atlas.
  static std::unique_ptr<FontAtlas> bake(const Font& font, float pixelHeight, int oversample,
                                         std::string& error);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  float pixelHeight() const { return pixelHeight_; }
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }

  // Width of the widest line and the height of all lines, in pixels.
  engine::Vec2 measure(std::string_view text) const;
  // Glyph rectangles of `text`, each line placed at `align` of the block's width (0 left,
  // 0.5 centred); with `snap`, glyphs sit on whole pixels (crisp screen text).
  std::vector<GlyphQuad> layout(std::string_view text, float align = 0.0f, bool snap = false) const;

  static constexpr int kFirstChar = 32;
  static constexpr int kCharCount = 95;

 private:
  struct Glyph {
    std::uint16_t x0, y0, x1, y1;  // atlas box
    float xoff, yoff, xoff2, yoff2, advance;
  };
  const Glyph& glyphFor(unsigned char c) const;
  float lineWidth(std::string_view line) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::array<Glyph, kCharCount> glyphs_{};
  float pixelHeight_ = 0;
  float ascent_ = 0;
  float lineHeight_ = 0;
};

}  // namespace render
