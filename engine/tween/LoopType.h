#pragma once

#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine {

// How a looping tween plays its next cycle: again from the start, or back the way it came.
enum class LoopType {
  Restart,
  Yoyo,
};

}  // namespace engine

template <>
struct engine::EnumTraits<engine::LoopType> {
  using E = engine::LoopType;
  static constexpr std::string_view typeName = "LoopType";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(Restart), ENGINE_ENUM_ENTRY(Yoyo)};
};
