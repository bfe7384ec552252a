#pragma once

#include <array>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace engine {

// The primitive solids a mesh look can take. Each fits a 1 x 1 x 1 box centred on its object
// (a plane lies flat in XZ, a quad stands in XY), and the look's size stretches it.
enum class MeshShape { Box, Cylinder, Cone, Sphere, Capsule, Plane, Quad };

template <>
struct EnumTraits<MeshShape> {
  using E = MeshShape;
  static constexpr std::string_view typeName = "MeshShape";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(Box),     ENGINE_ENUM_ENTRY(Cylinder),
                                      ENGINE_ENUM_ENTRY(Cone),    ENGINE_ENUM_ENTRY(Sphere),
                                      ENGINE_ENUM_ENTRY(Capsule), ENGINE_ENUM_ENTRY(Plane),
                                      ENGINE_ENUM_ENTRY(Quad)};
};

inline constexpr std::size_t kMeshShapeCount = 7;

}  // namespace engine
