#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/RawSource.h"

namespace workshop {

// A sheep: shorn into a box of wool (the character holds still 3 s with "ShredAnim").
class Raw_Sheep : public RawSource {
 public:
  engine::Ref<engine::Animator> sheepanim;
  engine::Ref<engine::GameObject> wool_container;

  static void describe(engine::TypeDescriber<Raw_Sheep>& d) {
    describeSource(d);
    d.field("wool_container", &Raw_Sheep::wool_container).field("sheepanim", &Raw_Sheep::sheepanim);
  }

 protected:
  const char* workBool() const override { return "ShredAnim"; }
  double holdSeconds() const override { return 3.0; }
  engine::GameObject* item() const override { return wool_container.get(); }
  void setOwnWork(bool working) override {
    if (engine::Animator* sheep = sheepanim.get()) sheep->setBool("sheep", working);
  }
};

}  // namespace workshop
