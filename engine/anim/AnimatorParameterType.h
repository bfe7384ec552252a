#pragma once

#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine {

// The kinds of animator parameter. One name may exist as several kinds at once (a bool and a trigger
// called "CarryWood"); each kind keeps its own value.
enum class AnimatorParameterType { Int, Float, Bool, Trigger };

template <>
struct EnumTraits<AnimatorParameterType> {
  using E = AnimatorParameterType;
  static constexpr std::string_view typeName = "AnimatorParameterType";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(Int), ENGINE_ENUM_ENTRY(Float),
                                      ENGINE_ENUM_ENTRY(Bool), ENGINE_ENUM_ENTRY(Trigger)};
};

}  // namespace engine
