#pragma once

#include <vector>

#include "engine/scene/FieldTraits.h"
#include "game/audio/ItemDefaultData.h"

namespace Generic {

// A data asset of collectable looks: the default choice and the spool and theme entries. The game
// keeps the type for its assets; nothing reads it.
struct CollectionData {
  int defaultIndex = 0;
  std::vector<ItemDefaultData> spoolData;
  std::vector<ItemDefaultData> themeData;

  static void describe(engine::RecordDescriber<CollectionData>& d) {
    d.field("defaultIndex", &CollectionData::defaultIndex)
        .field("spoolData", &CollectionData::spoolData)
        .field("themeData", &CollectionData::themeData);
  }
};

}  // namespace Generic
