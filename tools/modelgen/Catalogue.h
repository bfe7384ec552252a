#pragma once

#include <vector>

#include "tools/modelgen/ModelRecipe.h"

namespace modelgen {

// Every model the game ships, built from its parameters: people, nature, machines, furniture of the
// site and the goods. Sizes are in world units with the origin where the scene places the model:
// on the ground for standing things, at the centre for goods that stack.
std::vector<ModelRecipe> catalogue();

}  // namespace modelgen
