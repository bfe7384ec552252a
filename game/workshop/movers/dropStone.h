#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/DropMover.h"
#include "game/workshop/points/Raw_Stone.h"

namespace workshop {

// The carving bench: the carried stone glides in and is used up, the rock can be worked again, and
// after 8 s of carving a statue stands at stonePos.
class dropStone : public DropMover {
 public:
  engine::Ref<engine::Animator> machineAnim;
  engine::Ref<engine::Transform> stonePos;
  engine::Ref<engine::GameObject> statue;
  engine::Ref<Raw_Stone> rawstone;

  static void describe(engine::TypeDescriber<dropStone>& d);

 protected:
  void update() override;
  engine::Routine abc(engine::Ref<engine::GameObject> character) override;
  bool halfScale() const override { return true; }
};

}  // namespace workshop
