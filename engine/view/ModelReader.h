#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/view/Model.h"

namespace engine {

// Reads a glTF 2.0 binary (.glb) into a Model: the default scene's node tree (translation, rotation
// and scale, or a matrix), triangle primitives with positions, normals (made flat when missing),
// optional vertex colours, and each material's base colour and glow. Textures are not drawn: a
// textured material shows its base colour. Null with one line in `error` when the file cannot be
// read or is not a model this reader takes.
std::shared_ptr<const Model> readModel(const std::filesystem::path& path, std::string& error);

}  // namespace engine
