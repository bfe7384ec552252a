#include "render/GlyphAtlasCache.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "render/AtlasTexture.h"

namespace render {

namespace {

// Small text gets finer glyph positions; large text is sharp enough without and would need a
// much bigger atlas.
constexpr int kOversampledUpTo = 32;

}  // namespace

GlyphAtlasCache::GlyphAtlasCache(std::optional<Font> font) : font_(std::move(font)) {}

GlyphAtlasCache::~GlyphAtlasCache() {
  for (const auto& slot : slots_) glDeleteTextures(1, &slot->texture);
}

const GlyphAtlasCache::Entry* GlyphAtlasCache::atlas(int pixelHeight) {
  if (!font_) return nullptr;
  pixelHeight = std::clamp(pixelHeight, 1, kLargestSize);
  for (const auto& slot : slots_) {
    if (slot->pixelHeight != pixelHeight) continue;
    slot->lastFrame = frame_;
    return slot->glyphs ? &slot->entry : nullptr;
  }
  if (slots_.size() >= kCapacity) evictOldestUnused();
  auto slot = std::make_unique<Slot>();
  slot->pixelHeight = pixelHeight;
  slot->lastFrame = frame_;
  std::string error;
  const int oversample = pixelHeight <= kOversampledUpTo ? 2 : 1;
  slot->glyphs = FontAtlas::bake(*font_, static_cast<float>(pixelHeight), oversample, error);
  if (slot->glyphs) {
    slot->texture = uploadAtlasTexture(*slot->glyphs, false);
    slot->entry = Entry{slot->glyphs.get(), slot->texture};
  } else if (!warned_) {
    // The failed size keeps its slot, so it is not baked again every frame.
    engine::Log::warning(error);
    warned_ = true;
  }
  slots_.push_back(std::move(slot));
  return slots_.back()->glyphs ? &slots_.back()->entry : nullptr;
}

void GlyphAtlasCache::evictOldestUnused() {
  const auto oldest = std::min_element(
      slots_.begin(), slots_.end(), [](const auto& a, const auto& b) { return a->lastFrame < b->lastFrame; });
  if ((*oldest)->lastFrame == frame_) return;  // all in use by this frame: hold one more for now
  glDeleteTextures(1, &(*oldest)->texture);
  slots_.erase(oldest);
}

}  // namespace render
