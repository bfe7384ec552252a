#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/LogHolder.h"

namespace workshop {

// The hands' holder of tables (its object is tagged "RawTablePlayer").
class TableHolderController : public LogHolder {
 public:
  static constexpr const char* kTag = "RawTablePlayer";
  static void describe(engine::TypeDescriber<TableHolderController>& d) { describeHolder(d); }
};

}  // namespace workshop
