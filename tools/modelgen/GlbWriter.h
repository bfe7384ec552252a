#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/ModelRecipe.h"

namespace modelgen {

// The model as a glTF 2.0 binary: one buffer, one primitive per material of each node's mesh, flat
// base-colour materials (no metal, full roughness). The same recipe gives the same bytes.
std::vector<unsigned char> writeGlb(const ModelRecipe& recipe);

}  // namespace modelgen
