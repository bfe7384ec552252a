#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace render {

// Pixels in memory: 8-bit RGBA, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  const std::uint8_t* pixel(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

// Writes a PNG; false with `error` set to one line when the file cannot be written.
bool writePng(const Image& image, const std::filesystem::path& path, std::string& error);

}  // namespace render
