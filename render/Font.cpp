/*
 * Reads a whole font file into memory and accepts it only if stb_truetype can open its first font.
 */
#include "render/Font.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace render {

std::optional<Font> Font::load(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the font " + path.string();
    return std::nullopt;
  }
  Font font;
  font.data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  font.path_ = path;
  stbtt_fontinfo info;
  // The size test must come first, since stb_truetype reads from the pointer without knowing how
  // many bytes there are.
  if (font.data_.size() < 12 || stbtt_GetNumberOfFonts(font.data_.data()) < 1 ||
      !stbtt_InitFont(&info, font.data_.data(), stbtt_GetFontOffsetForIndex(font.data_.data(), 0))) {
    error = "the font " + path.string() + " is not a TrueType file";
    return std::nullopt;
  }
  return font;
}

}  // namespace render
