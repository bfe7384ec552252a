#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its save files: $XDG_DATA_HOME/woolwood when XDG_DATA_HOME is set to an
// absolute path, else $HOME/.local/share/woolwood, else ./woolwood-save. The folder is not created.
std::filesystem::path defaultSaveDirectory();

}  // namespace engine
