#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/LogHolder.h"

namespace workshop {

// The hands' holder of pipes (its object is tagged "RawPipePlayer").
class PipeLogHolder : public LogHolder {
 public:
  static constexpr const char* kTag = "RawPipePlayer";
  static void describe(engine::TypeDescriber<PipeLogHolder>& d) { describeHolder(d); }
};

}  // namespace workshop
