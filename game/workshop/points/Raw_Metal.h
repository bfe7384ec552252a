#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/RawSource.h"

namespace workshop {

// A vein of ore: dug into a box of ore (the character holds still 4 s with "HitAnim").
class Raw_Metal : public RawSource {
 public:
  engine::Ref<engine::GameObject> rawMetal;

  static void describe(engine::TypeDescriber<Raw_Metal>& d) {
    describeSource(d);
    d.field("rawMetal", &Raw_Metal::rawMetal);
  }

 protected:
  const char* workBool() const override { return "HitAnim"; }
  double holdSeconds() const override { return 4.0; }
  engine::GameObject* item() const override { return rawMetal.get(); }
  bool resetsScale() const override { return true; }
};

}  // namespace workshop
