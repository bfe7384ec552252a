#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/DropMover.h"
#include "game/workshop/points/Raw_Sheep.h"

namespace workshop {

// The spinning wheel: the carried wool glides in and is used up, the sheep can be shorn again, and
// 5 s later a shirt lies at clothPos (the wheel keeps turning).
class dropWool : public DropMover {
 public:
  engine::Ref<engine::Animator> machineAnim;
  engine::Ref<engine::Transform> clothPos;
  engine::Ref<engine::GameObject> cloth;
  engine::Ref<Raw_Sheep> rawSheep;

  static void describe(engine::TypeDescriber<dropWool>& d);

 protected:
  void update() override;
  engine::Routine abc(engine::Ref<engine::GameObject> character) override;
};

}  // namespace workshop
