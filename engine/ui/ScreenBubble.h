#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

// A bubble that stands over its object in the world but is drawn on the screen, at the same size
// whatever the camera's distance: speech, a customer's wish, the badge over a pad. The interface
// draws it as a rounded panel whose tail points down at the object's place on the screen, with an
// icon (an interface sprite name, empty for none) left of its text. Text wraps at spaces to stay
// within `maxWidth`, and the panel is moved, never cut, to stay inside the screen. Sizes are canvas
// units of the 540 x 960 reference screen (scaled like a screen canvas). Bubbles are drawn under
// the screen canvases, nearer ones over farther ones.
class ScreenBubble final : public Component {
 public:
  std::string text;
  std::string icon;
  int fontSize = 26;
  float iconSize = 44.0f;
  float maxWidth = 400.0f;  // of the panel, text and icon included
  float padding = 10.0f;
  float cornerRadius = 14.0f;
  bool tail = true;  // a small pointer under the panel, down to the object
  Color color{0.13f, 0.13f, 0.13f, 1.0f};
  Color background{1.0f, 1.0f, 1.0f, 0.94f};
  Color outline{0.23f, 0.16f, 0.08f, 0.45f};  // a thin rim that keeps a pale bubble apart from pale ground
  // Placed before the others where bubbles crowd (the character's speech, a guiding arrow's words):
  // the others make room for it, and where room runs out one of them is left out, never this one.
  bool foremost = false;

  static void describe(TypeDescriber<ScreenBubble>& d) {
    d.field("text", &ScreenBubble::text)
        .field("icon", &ScreenBubble::icon)
        .field("fontSize", &ScreenBubble::fontSize)
        .field("iconSize", &ScreenBubble::iconSize)
        .field("maxWidth", &ScreenBubble::maxWidth)
        .field("padding", &ScreenBubble::padding)
        .field("cornerRadius", &ScreenBubble::cornerRadius)
        .field("tail", &ScreenBubble::tail)
        .field("color", &ScreenBubble::color)
        .field("background", &ScreenBubble::background)
        .field("outline", &ScreenBubble::outline)
        .field("foremost", &ScreenBubble::foremost);
  }
};

}  // namespace engine
