#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

// A solid box agents walk around: `size` and `center` in its object's local space. Its footprint
// on the floor is cut out of the walkable grid with each agent's radius as margin. Boxes that do
// not reach above the floor, or float higher than an agent, leave the floor walkable. The grid is
// baked again when an obstacle is switched on or off; after moving one, call
// NavigationSystem::rebake().
class NavObstacle : public Component {
 public:
  Vec3 size{1.0f, 1.0f, 1.0f};
  Vec3 center{0.0f, 0.0f, 0.0f};

  static void describe(TypeDescriber<NavObstacle>& d) {
    d.field("size", &NavObstacle::size).field("center", &NavObstacle::center);
  }

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
