#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace render {

struct InterfaceImage;

// The interface's pictures, drawn from a few flat shapes (boxes, rounded boxes, ellipses) so that
// they stay sharp at any size: goods ("icon/chair", "icon/log", ...), what the buy pads open
// ("icon/tree", "icon/sheep", ...) and the hire panel's portraits ("icon/lumberjack", ...). Each
// picture fills the square centred in its rectangle; its colours are multiplied by `tint` (white
// shows them as they are, grey dims a locked portrait).
class InterfaceIcons {
 public:
  static constexpr std::string_view kPrefix = "icon/";

  // Whether `sprite` names a picture drawn here (the prefix followed by a known name).
  static bool isIcon(std::string_view sprite);
  // Appends the shapes of `sprite`'s picture, bottom to top; false (nothing added) for an unknown one.
  static bool append(std::string_view sprite, const engine::Rect& box, engine::Color tint,
                     std::vector<InterfaceImage>& out);
};

}  // namespace render
