#pragma once

#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine {

// The shape of a tween over its duration: maps linear progress t in [0, 1] to eased progress.
// The standard set of Penner curves; every one maps 0 to 0 and 1 to 1. The Back and Elastic curves
// overshoot on the way, the Bounce curves touch the end several times.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InExpo,
  OutExpo,
  InElastic,
  OutElastic,
};

// The ease of every tween that sets none. Linear, because the pad spends money through a value
// tween and leaving halfway through its countdown must leave about half the price unspent; an
// ease-out default would have spent three quarters by then.
inline constexpr Ease kDefaultEase = Ease::Linear;

// Eased progress for linear progress t (expected in [0, 1]).
float evaluateEase(Ease ease, float t);

}  // namespace engine

template <>
struct engine::EnumTraits<engine::Ease> {
  using E = engine::Ease;
  static constexpr std::string_view typeName = "Ease";
  static constexpr std::array entries{
      ENGINE_ENUM_ENTRY(Linear),      ENGINE_ENUM_ENTRY(InQuad),     ENGINE_ENUM_ENTRY(OutQuad),
      ENGINE_ENUM_ENTRY(InOutQuad),   ENGINE_ENUM_ENTRY(InCubic),    ENGINE_ENUM_ENTRY(OutCubic),
      ENGINE_ENUM_ENTRY(InOutCubic),  ENGINE_ENUM_ENTRY(InSine),     ENGINE_ENUM_ENTRY(OutSine),
      ENGINE_ENUM_ENTRY(InOutSine),   ENGINE_ENUM_ENTRY(InBack),     ENGINE_ENUM_ENTRY(OutBack),
      ENGINE_ENUM_ENTRY(InOutBack),   ENGINE_ENUM_ENTRY(InBounce),   ENGINE_ENUM_ENTRY(OutBounce),
      ENGINE_ENUM_ENTRY(InOutBounce), ENGINE_ENUM_ENTRY(InExpo),     ENGINE_ENUM_ENTRY(OutExpo),
      ENGINE_ENUM_ENTRY(InElastic),   ENGINE_ENUM_ENTRY(OutElastic),
  };
};
