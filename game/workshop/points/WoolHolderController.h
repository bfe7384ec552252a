#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/LogHolder.h"

namespace workshop {

// The hands' holder of boxes of wool (its object is tagged "RawWoolPlayer").
class WoolHolderController : public LogHolder {
 public:
  static constexpr const char* kTag = "RawWoolPlayer";
  static void describe(engine::TypeDescriber<WoolHolderController>& d) { describeHolder(d); }
};

}  // namespace workshop
