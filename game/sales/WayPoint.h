#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldTraits.h"

namespace Generic {

// A list of points a flying note may follow.
struct WayPoint {
  std::vector<engine::Ref<engine::GameObject>> waypoint;

  static void describe(engine::RecordDescriber<WayPoint>& d);
};

}  // namespace Generic
