#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace render {

// A TrueType font file held in memory, ready to bake atlases from.
class Font {
 public:
  // The font at `path`, or nothing with `error` set to one line naming the file and the fault.
  static std::optional<Font> load(const std::filesystem::path& path, std::string& error);

  const std::vector<unsigned char>& data() const { return data_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::vector<unsigned char> data_;
  std::filesystem::path path_;
};

}  // namespace render
