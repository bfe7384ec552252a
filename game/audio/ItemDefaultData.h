#pragma once

#include "engine/scene/FieldTraits.h"

namespace Generic {

// One entry of a collection's data asset (CollectionData). The game keeps the type for its assets;
// nothing reads it.
struct ItemDefaultData {
  static void describe(engine::RecordDescriber<ItemDefaultData>& /*d*/) {}
};

}  // namespace Generic
