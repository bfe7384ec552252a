#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/RawSource.h"

namespace workshop {

// A rock: broken into a stone (the character holds still 4 s with "HitAnim").
class Raw_Stone : public RawSource {
 public:
  engine::Ref<engine::GameObject> rock;

  static void describe(engine::TypeDescriber<Raw_Stone>& d) {
    describeSource(d);
    d.field("rock", &Raw_Stone::rock);
  }

 protected:
  const char* workBool() const override { return "HitAnim"; }
  double holdSeconds() const override { return 4.0; }
  engine::GameObject* item() const override { return rock.get(); }
  bool resetsScale() const override { return true; }
};

}  // namespace workshop
