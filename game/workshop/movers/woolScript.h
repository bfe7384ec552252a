#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/PickMover.h"

namespace workshop {

// A loose tuft of wool that glides into one of the character's hand slots, once.
class woolScript : public PickMover {
 public:
  bool canGrab = true;

  static void describe(engine::TypeDescriber<woolScript>& d) {
    describeMover(d);
    d.field("canGrab", &woolScript::canGrab);
  }

 protected:
  bool mayStart() override;
  engine::Transform* goFor(engine::Transform& character) override { return handSlots(character); }
  engine::Routine xyz(engine::Ref<engine::GameObject> character) override;
  engine::Transform* moving() override { return &transform(); }
  engine::Transform* target() override { return go ? &go->transform() : nullptr; }
};

}  // namespace workshop
