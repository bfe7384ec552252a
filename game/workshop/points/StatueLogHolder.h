#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/LogHolder.h"

namespace workshop {

// The hands' holder of statues (its object is tagged "RawStatuePlayer").
class StatueLogHolder : public LogHolder {
 public:
  static constexpr const char* kTag = "RawStatuePlayer";
  static void describe(engine::TypeDescriber<StatueLogHolder>& d) { describeHolder(d); }
};

}  // namespace workshop
