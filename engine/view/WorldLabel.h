#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

// Text standing in the scene at its object's position: prices on pads, counts on machines, speech
// bubbles. The renderer centres it on the object and scales it with the object; with `billboard` it
// turns to face the camera, otherwise it lies in the object's own XY plane (readable from either side).
class WorldLabel final : public Component {
 public:
  std::string text;
  float size = 0.5f;  // height of one line of text, in world units
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  Color background{0.0f, 0.0f, 0.0f, 0.0f};  // a panel behind the text; alpha 0 draws none
  bool billboard = true;

  static void describe(TypeDescriber<WorldLabel>& d) {
    d.field("text", &WorldLabel::text)
        .field("size", &WorldLabel::size)
        .field("color", &WorldLabel::color)
        .field("background", &WorldLabel::background)
        .field("billboard", &WorldLabel::billboard);
  }
};

}  // namespace engine
