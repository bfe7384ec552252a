#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace render {

// The folders fonts are installed in: "fonts" under $XDG_DATA_HOME (default ~/.local/share) and under
// each of $XDG_DATA_DIRS (default /usr/local/share:/usr/share), in that order.
std::vector<std::filesystem::path> fontFolders();

// The first file named `fileName` in these folders: their usual sub-folders first, then anywhere below.
std::optional<std::filesystem::path> findFontIn(const std::vector<std::filesystem::path>& folders,
                                                std::string_view fileName);

// The interface font: the file $WOOLWOOD_FONT names when set, else DejaVuSans.ttf from the font
// folders (Debian's fonts-dejavu-core installs it).
std::optional<std::filesystem::path> findInterfaceFont();

}  // namespace render
