#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/EnumNames.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace engine {

enum class InputEventKind { PointerDown, PointerMove, PointerUp, Wheel, Key, ScreenSize };

template <>
struct EnumTraits<InputEventKind> {
  using E = InputEventKind;
  static constexpr std::string_view typeName = "InputEventKind";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(PointerDown), ENGINE_ENUM_ENTRY(PointerMove),
                                      ENGINE_ENUM_ENTRY(PointerUp),   ENGINE_ENUM_ENTRY(Wheel),
                                      ENGINE_ENUM_ENTRY(Key),         ENGINE_ENUM_ENTRY(ScreenSize)};
};

// One raw event from the window front end (or a test, or a replay), before the input model turns
// it into touches, keys and axes. Which fields matter depends on the kind:
//   pointer events: pointer, position (screen pixels, origin bottom-left)
//   Wheel: wheel (steps; positive spreads the emulated pinch, zooming in)
//   Key: key, down
//   ScreenSize: position holds the width and height in pixels
struct InputEvent {
  InputEventKind kind = InputEventKind::PointerMove;
  int pointer = 0;
  Vec2 position{0.0f};
  float wheel = 0.0f;
  KeyCode key = KeyCode::Space;
  bool down = false;

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// One line of an input recording: {"event":"PointerDown","frame":12,"pointer":0,"position":[80.0,120.0]}.
std::string inputEventToJsonLine(std::uint64_t frame, const InputEvent& event);

// Reads one recorded line back. On a fault returns false and sets `error` to the reason (without
// file or line, which the caller adds).
bool inputEventFromJson(const nlohmann::json& line, std::uint64_t& frame, InputEvent& event,
                        std::string& error);

}  // namespace engine
