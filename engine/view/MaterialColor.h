#pragma once

#include <string>

#include "engine/math/Types.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

// A model look's own colour for one of its model's materials, named as in the model file.
struct MaterialColor {
  std::string material;
  Color color;

  static void describe(RecordDescriber<MaterialColor>& d) {
    d.field("material", &MaterialColor::material).field("color", &MaterialColor::color);
  }
};

}  // namespace engine
