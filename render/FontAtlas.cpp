/*
 * Bakes a font's glyphs into one coverage bitmap, then measures and places text from the recorded
 * glyph boxes. Measuring and layout share the same line splitting, glyph look-up and advances, so
 * a block's measured width agrees with where its glyphs go. A baked atlas holds its own pixels and
 * metrics and no longer needs the Font.
 */
#include "render/FontAtlas.h"

#include <algorithm>
#include <cmath>

#include <stb_truetype.h>

#include "render/Font.h"

namespace render {

namespace {

constexpr int kLargestAtlas = 4096;

// Splits text into lines at '\n'.
template <class F>
void forEachLine(std::string_view text, F&& line) {
  // Text always yields at least one line: an empty string gives one empty line, and "a\n" gives
  // "a" and an empty one, which counts towards the height.
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find('\n', begin);
    line(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) return;
    begin = end + 1;
  }
}

// UTF-8 continuation bytes belong to the character before them.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::bake(const Font& font, float pixelHeight, int oversample,
                                           std::string& error) {
  const unsigned char* data = font.data().data();
  stbtt_fontinfo info;
  // Font::load has already accepted these bytes with the same call, so the result is not tested
  // again.
  stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0));
  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  atlas->pixelHeight_ = pixelHeight;
  atlas->ascent_ = static_cast<float>(ascent) * scale;
  // The descent is negative below the baseline, so subtracting it adds to the height.
  atlas->lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;

  const int over = std::clamp(oversample, 1, 4);
  // A square atlas just big enough: start from the glyphs' rough area and double until they fit.
  int side = 64;
  // At 16 px with oversampling 2 the rough area is 95 * 16 * 16 * 4 = 97280 pixels; 256 squared is
  // too small, so packing starts at 512.
  while (side < kLargestAtlas && side * side < kCharCount * pixelHeight * pixelHeight * over * over)
    side *= 2;
  for (; side <= kLargestAtlas; side *= 2) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side, 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, pixels.data(), side, side, 0, 1, nullptr)) break;
    stbtt_PackSetOversampling(&context, static_cast<unsigned>(over), static_cast<unsigned>(over));
    std::array<stbtt_packedchar, kCharCount> packed{};
    const int fitted =
        stbtt_PackFontRange(&context, data, 0, pixelHeight, kFirstChar, kCharCount, packed.data());
    stbtt_PackEnd(&context);
    // One glyph without room fails the whole range, so the next try starts over with an empty
    // bitmap of twice the side.
    if (!fitted) continue;
    for (int i = 0; i < kCharCount; ++i) {
      const stbtt_packedchar& p = packed[i];
      atlas->glyphs_[i] = Glyph{p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xoff2, p.yoff2, p.xadvance};
    }
    atlas->width_ = atlas->height_ = side;
    atlas->pixels_ = std::move(pixels);
    return atlas;
  }
  error = "the glyphs of " + font.path().string() + " at " + std::to_string(pixelHeight) +
          " px do not fit a font atlas";
  return nullptr;
}

// Any byte outside the baked range falls back to '?', which keeps the index within glyphs_.
const FontAtlas::Glyph& FontAtlas::glyphFor(unsigned char c) const {
  const bool printable = c >= kFirstChar && c < kFirstChar + kCharCount;
  return glyphs_[static_cast<std::size_t>((printable ? c : '?') - kFirstChar)];
}

float FontAtlas::lineWidth(std::string_view line) const {
  float width = 0;
  for (unsigned char c : line)
    if (!isContinuation(c)) width += glyphFor(c).advance;
  return width;
}

engine::Vec2 FontAtlas::measure(std::string_view text) const {
  float widest = 0;
  int lines = 0;
  forEachLine(text, [&](std::string_view line) {
    widest = std::max(widest, lineWidth(line));
    ++lines;
  });
  return engine::Vec2(widest, static_cast<float>(lines) * lineHeight_);
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view text, float align, bool snap) const {
  std::vector<GlyphQuad> quads;
  const float blockWidth = measure(text).x;
  const float iw = 1.0f / static_cast<float>(width_), ih = 1.0f / static_cast<float>(height_);
  float baseline = ascent_;
  forEachLine(text, [&](std::string_view line) {
    // Spreads the line's spare width by `align`: a 60 px line in a 100 px block starts at 20 when
    // centred.
    float pen = (blockWidth - lineWidth(line)) * align;
    for (unsigned char c : line) {
      if (isContinuation(c)) continue;
      const Glyph& g = glyphFor(c);
      float x = pen + g.xoff, y = baseline + g.yoff;
      if (snap) {
        // Only the drawn position is rounded; the pen keeps its fraction, so rounding errors do
        // not add up along the line.
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
      }
      if (c != ' ' && g.x1 > g.x0) {  // a space only moves the pen
        // The size on screen comes from the offsets, not the atlas box, which is larger when
        // oversampled.
        quads.push_back(GlyphQuad{x, y, x + (g.xoff2 - g.xoff), y + (g.yoff2 - g.yoff), g.x0 * iw, g.y0 * ih,
                                  g.x1 * iw, g.y1 * ih});
      }
      pen += g.advance;
    }
    baseline += lineHeight_;
  });
  return quads;
}

}  // namespace render
