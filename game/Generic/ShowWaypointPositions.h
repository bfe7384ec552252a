#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// A path laid out as the children of its object, drawn for whoever edits the scene: a line from
// each point to the next, with a ring round every point after the first. It does nothing while the
// game runs; a scene tool asks OnDrawGizmos for the shapes to draw.
class ShowWaypointPositions : public engine::Behaviour {
 public:
  static constexpr float kSphereRadius = 0.3f;

  // One step of the drawn path: a line from the previous point to `to`, and a wire sphere there.
  struct Gizmo {
    engine::Vec3 from{0.0f};
    engine::Vec3 to{0.0f};
    float sphereRadius = kSphereRadius;
    engine::Color color;
  };

  engine::Color rayColor{1, 1, 1, 1};
  std::vector<engine::Ref<engine::Transform>> path_objs;  // the path's points, in hierarchy order
  std::vector<engine::Ref<engine::Transform>> theArray;   // the object and everything under it
  bool enable = false;

  // With `enable` set: collects every transform under the object (itself excluded), depth first in
  // hierarchy order, into path_objs and returns the shapes to draw; otherwise nothing.
  std::vector<Gizmo> OnDrawGizmos();

  static void describe(engine::TypeDescriber<ShowWaypointPositions>& d);
};

}  // namespace Generic
