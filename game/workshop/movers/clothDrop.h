#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/DropMover.h"

namespace workshop {

// The shirt line: the carried shirt glides onto the drop place and hangs there.
class clothDrop : public DropMover {
 public:
  static void describe(engine::TypeDescriber<clothDrop>& d) { describeDrop(d); }

 protected:
  engine::Routine abc(engine::Ref<engine::GameObject> character) override;
};

}  // namespace workshop
