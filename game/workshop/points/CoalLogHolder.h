#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/LogHolder.h"

namespace workshop {

// The hands' holder of boxes of ore (its object is tagged "RawCoalPlayer").
class CoalLogHolder : public LogHolder {
 public:
  static constexpr const char* kTag = "RawCoalPlayer";
  static void describe(engine::TypeDescriber<CoalLogHolder>& d) { describeHolder(d); }
};

}  // namespace workshop
