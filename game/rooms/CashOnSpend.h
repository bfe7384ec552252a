#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// One flying bill: from the first of its four points to the last along the cubic curve pulled by
// the two middle ones, in 0.2 to 0.5 s; on arrival it hides (back to its pool), sometimes with a
// coin sound.
class CashOnSpend : public engine::Behaviour {
 public:
  static constexpr float kShortestFlight = 0.2f;
  static constexpr float kLongestFlight = 0.5f;

  std::vector<engine::Ref<engine::Transform>> waypoint;  // the flight's points, given by the launcher
  std::vector<engine::Vec3> waypoint_points;             // their positions at launch

  void startAnim_waypoint();

  static void describe(engine::TypeDescriber<CashOnSpend>& d);

 private:
  void arrived();
};

}  // namespace Generic
