#pragma once

#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace workshop {

// The holder of the workshop's two kinds of goods: what a container holds and what the character
// carries are told by a material and an object kind.
class Enum {
 public:
  enum class typesOfMaterial : int {
    none = 0,
    wood = 1,
    rocks = 2,
    wool = 3,
    iron_ore = 4,
    table = 5,
    cloth = 6,
    statue = 7,
    pipes = 8
  };
  enum class typesOfObject : int { none = 0, RawMaterial = 1, MadeItems = 2 };
};

// The product areas a pad opens; their unlocks are the workshop's only saved state.
enum class UnlockedArea : int { Cloth = 0, Statue = 1, Table = 2, Pipe = 3 };

}  // namespace workshop

template <>
struct engine::EnumTraits<workshop::Enum::typesOfMaterial> {
  using E = workshop::Enum::typesOfMaterial;
  static constexpr std::string_view typeName = "typesOfMaterial";
  static constexpr std::array entries{
      ENGINE_ENUM_ENTRY(none),  ENGINE_ENUM_ENTRY(wood),     ENGINE_ENUM_ENTRY(rocks),
      ENGINE_ENUM_ENTRY(wool),  ENGINE_ENUM_ENTRY(iron_ore), ENGINE_ENUM_ENTRY(table),
      ENGINE_ENUM_ENTRY(cloth), ENGINE_ENUM_ENTRY(statue),   ENGINE_ENUM_ENTRY(pipes)};
};

template <>
struct engine::EnumTraits<workshop::Enum::typesOfObject> {
  using E = workshop::Enum::typesOfObject;
  static constexpr std::string_view typeName = "typesOfObject";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(none), ENGINE_ENUM_ENTRY(RawMaterial),
                                      ENGINE_ENUM_ENTRY(MadeItems)};
};

template <>
struct engine::EnumTraits<workshop::UnlockedArea> {
  using E = workshop::UnlockedArea;
  static constexpr std::string_view typeName = "UnlockedArea";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(Cloth), ENGINE_ENUM_ENTRY(Statue),
                                      ENGINE_ENUM_ENTRY(Table), ENGINE_ENUM_ENTRY(Pipe)};
};
