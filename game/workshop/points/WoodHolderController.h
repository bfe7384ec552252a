#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/LogHolder.h"

namespace workshop {

// The hands' holder of logs (its object is tagged "RawLogPlayer").
class WoodHolderController : public LogHolder {
 public:
  static constexpr const char* kTag = "RawLogPlayer";
  static void describe(engine::TypeDescriber<WoodHolderController>& d) { describeHolder(d); }
};

}  // namespace workshop
