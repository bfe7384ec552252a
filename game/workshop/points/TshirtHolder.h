#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/LogHolder.h"

namespace workshop {

// The hands' holder of shirts (its object is tagged "RawTshirtPlayer").
class TshirtHolder : public LogHolder {
 public:
  static constexpr const char* kTag = "RawTshirtPlayer";
  static void describe(engine::TypeDescriber<TshirtHolder>& d) { describeHolder(d); }
};

}  // namespace workshop
