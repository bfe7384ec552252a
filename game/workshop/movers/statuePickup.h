#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/PickMover.h"

namespace workshop {

// The statue stand: walking in glides the first child of the scene object named "stauePos" into the
// character's hand slot, while that object still has one.
class statuePickup : public PickMover {
 public:
  static constexpr const char* kSource = "stauePos";

  engine::Ref<engine::Transform> stauePos;

  static void describe(engine::TypeDescriber<statuePickup>& d) { describeMover(d); }

 protected:
  bool mayStart() override;
  engine::Transform* goFor(engine::Transform& character) override { return handSlots(character); }
  engine::Routine xyz(engine::Ref<engine::GameObject> character) override;
  engine::Transform* moving() override { return stauePos.get(); }
  engine::Transform* target() override;
  bool halfScale() const override { return true; }
};

}  // namespace workshop
