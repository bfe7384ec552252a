#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/DropMover.h"

namespace workshop {

// The statue garden: the carried statue glides onto the next free plinth (child i of the drop
// place). With every plinth taken it drops nothing and the statue stays in the hands.
class StaueDrop : public DropMover {
 public:
  static void describe(engine::TypeDescriber<StaueDrop>& d) { describeDrop(d); }

 protected:
  bool hasRoom() const override;
  engine::Routine abc(engine::Ref<engine::GameObject> character) override;
  engine::Transform* target() override { return plinth_.get(); }

 private:
  engine::Ref<engine::Transform> plinth_;  // the slot the statue was put on
};

}  // namespace workshop
