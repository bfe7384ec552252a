#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

// A walkable floor: a rectangle of `size` along its object's local X and Z axes, centred on the
// object, at the object's height (the object's rotation and scale apply). The walkable grid is
// baked in cells of `cellSize` metres (the finest of all floors). Switching a floor on or off
// makes the navigation system bake again before agents next move or plan.
class NavSurface : public Component {
 public:
  Vec2 size{10.0f, 10.0f};
  float cellSize = 0.25f;

  static void describe(TypeDescriber<NavSurface>& d) {
    d.field("size", &NavSurface::size).field("cellSize", &NavSurface::cellSize);
  }

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
