#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"

namespace Generic {

// When a scene tool may offer a method's button.
enum class ButtonWorkMode : std::int32_t {
  EditorOnly = 1,
  RuntimeOnly = 2,
  EditorOnlyAndAsk = 3,
  RuntimeOnlyAndAsk = 4,
  Both = 5,
  BothAndAsk = 6,
};

}  // namespace Generic

template <>
struct engine::EnumTraits<Generic::ButtonWorkMode> {
  using E = Generic::ButtonWorkMode;
  static constexpr std::string_view typeName = "ButtonWorkMode";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(EditorOnly),
                                      ENGINE_ENUM_ENTRY(RuntimeOnly),
                                      ENGINE_ENUM_ENTRY(EditorOnlyAndAsk),
                                      ENGINE_ENUM_ENTRY(RuntimeOnlyAndAsk),
                                      ENGINE_ENUM_ENTRY(Both),
                                      ENGINE_ENUM_ENTRY(BothAndAsk)};
};

namespace Generic {

// A marker a method's declaration can carry so that a scene tool draws a button that calls it,
// with a label, the modes it works in and the arguments it passes. Nothing reads it while the game
// runs. Any of the three may be given, in this order; the rest keep their defaults.
struct ButtonInspector {
  std::string buttonName;
  ButtonWorkMode mode = ButtonWorkMode::Both;
  std::vector<std::any> args;

  ButtonInspector() = default;
  explicit ButtonInspector(std::string name, ButtonWorkMode workMode = ButtonWorkMode::Both,
                           std::vector<std::any> arguments = {});
  ButtonInspector(std::string name, std::vector<std::any> arguments);
  explicit ButtonInspector(ButtonWorkMode workMode, std::vector<std::any> arguments = {});
  explicit ButtonInspector(std::vector<std::any> arguments);
};

}  // namespace Generic
