#pragma once

#include "engine/scene/FieldTraits.h"

namespace Generic {

// The level a chest reward belongs to. The game keeps the type for its assets; nothing reads it.
struct ChestLvlAndReward {
  int lvlIndex = 0;

  static void describe(engine::RecordDescriber<ChestLvlAndReward>& d) {
    d.field("lvlIndex", &ChestLvlAndReward::lvlIndex);
  }
};

}  // namespace Generic
