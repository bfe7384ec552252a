#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/PickMover.h"

namespace workshop {

// A loose stone that glides into the character's hand slot, once: the first time the character
// walks in.
class stoneScript : public PickMover {
 public:
  bool a = true;

  static void describe(engine::TypeDescriber<stoneScript>& d) {
    describeMover(d);
    d.field("a", &stoneScript::a);
  }

 protected:
  bool mayStart() override;
  engine::Transform* goFor(engine::Transform& character) override;
  engine::Routine xyz(engine::Ref<engine::GameObject> character) override;
  engine::Transform* moving() override { return &transform(); }
  engine::Transform* target() override { return go ? &go->transform() : nullptr; }
  bool halfScale() const override { return true; }
};

}  // namespace workshop
