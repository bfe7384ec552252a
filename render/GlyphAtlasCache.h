#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <epoxy/gl.h>

#include "render/Font.h"
#include "render/FontAtlas.h"

namespace render {

// The interface font baked at the pixel sizes the screen shows, each with its texture. Text at one
// size is baked once and kept while it is in use; once more than kCapacity sizes are held, the one
// unused for longest is dropped, never one used in the current frame (whose draws are still to
// come). Needs a current GL context.
class GlyphAtlasCache {
 public:
  static constexpr std::size_t kCapacity = 12;
  static constexpr int kLargestSize = 256;  // larger text is drawn from this size, scaled up

  struct Entry {
    const FontAtlas* glyphs = nullptr;
    GLuint texture = 0;
  };

  // Without a font every look-up gives nothing.
  explicit GlyphAtlasCache(std::optional<Font> font);
  ~GlyphAtlasCache();
  GlyphAtlasCache(const GlyphAtlasCache&) = delete;
  GlyphAtlasCache& operator=(const GlyphAtlasCache&) = delete;

  bool hasFont() const { return font_.has_value(); }
  // Starts a frame: sizes looked up from now on are kept until it has been drawn.
  void beginFrame() { ++frame_; }
  // The font at `pixelHeight` (clamped to 1..kLargestSize), baked on first use; null without a
  // font or when it cannot be baked (warned once).
  const Entry* atlas(int pixelHeight);
  std::size_t size() const { return slots_.size(); }

 private:
  struct Slot {
    int pixelHeight = 0;
    std::unique_ptr<FontAtlas> glyphs;
    GLuint texture = 0;
    std::uint64_t lastFrame = 0;
    Entry entry;
  };
  void evictOldestUnused();

  std::optional<Font> font_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::uint64_t frame_ = 1;
  bool warned_ = false;
};

}  // namespace render
