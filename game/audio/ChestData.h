#pragma once

#include "engine/scene/FieldTraits.h"

namespace Generic {

// A data asset of chest rewards. The game keeps the type for its assets; nothing reads it.
struct ChestData {
  static void describe(engine::RecordDescriber<ChestData>& /*d*/) {}
};

}  // namespace Generic
