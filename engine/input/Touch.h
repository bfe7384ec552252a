#pragma once

#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/math/Types.h"

namespace engine {

// Where a finger is in its life during one frame.
enum class TouchPhase {
  Began,       // it went down this frame
  Moved,       // it is down and moved since the previous frame
  Stationary,  // it is down and did not move
  Ended,       // it was lifted this frame (its last frame in the list)
};

template <>
struct EnumTraits<TouchPhase> {
  using E = TouchPhase;
  static constexpr std::string_view typeName = "TouchPhase";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(Began), ENGINE_ENUM_ENTRY(Moved),
                                      ENGINE_ENUM_ENTRY(Stationary), ENGINE_ENUM_ENTRY(Ended)};
};

// One finger on the screen, as the game polls it. Positions are screen pixels with the origin at
// the bottom-left corner; `delta` is the movement since the previous frame (zero when it began).
struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};
  Vec2 delta{0.0f};
  TouchPhase phase = TouchPhase::Began;
  // True for the two fingers the input model makes up from the mouse wheel to pinch with.
  bool emulated = false;
};

}  // namespace engine
