/*
 * Writes an image through stb_image_write, with rows packed at width * 4 bytes, so `rgba` must
 * hold at least width * height * 4 bytes.
 */
#include "render/Image.h"

#include <stb_image_write.h>

namespace render {

bool writePng(const Image& image, const std::filesystem::path& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "no pixels to write to " + path.string();
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace render
