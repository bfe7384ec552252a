#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine {

// The feedback kinds a phone's haptic engine offers. The values are fixed: the game passes them on
// as integers. None asks for nothing.
enum class HapticKind : std::int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

template <>
struct EnumTraits<HapticKind> {
  using E = HapticKind;
  static constexpr std::string_view typeName = "HapticKind";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(Selection),   ENGINE_ENUM_ENTRY(Success),
                                      ENGINE_ENUM_ENTRY(Warning),     ENGINE_ENUM_ENTRY(Failure),
                                      ENGINE_ENUM_ENTRY(LightImpact), ENGINE_ENUM_ENTRY(MediumImpact),
                                      ENGINE_ENUM_ENTRY(HeavyImpact), ENGINE_ENUM_ENTRY(None)};
};

}  // namespace engine
