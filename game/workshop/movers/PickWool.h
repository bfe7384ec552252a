#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/PickMover.h"

namespace workshop {

// The shirt rail: walking in glides the first child of the scene object named "clothDropPos" into the
// character's hand slot, while that object still has one.
class PickWool : public PickMover {
 public:
  static constexpr const char* kSource = "clothDropPos";

  engine::Ref<engine::Transform> clothDropPos;

  static void describe(engine::TypeDescriber<PickWool>& d) { describeMover(d); }

 protected:
  bool mayStart() override;
  engine::Transform* goFor(engine::Transform& character) override { return handSlots(character); }
  engine::Routine xyz(engine::Ref<engine::GameObject> character) override;
  engine::Transform* moving() override { return clothDropPos.get(); }
  engine::Transform* target() override;
  bool halfScale() const override { return true; }
};

}  // namespace workshop
