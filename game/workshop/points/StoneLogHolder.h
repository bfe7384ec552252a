#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/LogHolder.h"

namespace workshop {

// The hands' holder of stones (its object is tagged "RawStonePlayer").
class StoneLogHolder : public LogHolder {
 public:
  static constexpr const char* kTag = "RawStonePlayer";
  static void describe(engine::TypeDescriber<StoneLogHolder>& d) { describeHolder(d); }
};

}  // namespace workshop
