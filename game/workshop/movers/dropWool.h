#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/MachineDropMover.h"
#include "game/workshop/points/Raw_Sheep.h"

namespace workshop {

// The spinning wheel: the carried wool glides in and is used up 3 s later, the sheep can be shorn
// again, and 4 s into the spinning a shirt lies at clothPos (the wheel keeps turning).
class dropWool : public MachineDropMover {
 public:
  engine::Ref<engine::Transform> clothPos;
  engine::Ref<engine::GameObject> cloth;
  engine::Ref<Raw_Sheep> rawSheep;

  static void describe(engine::TypeDescriber<dropWool>& d);

 protected:
  Work work() const override { return {3.0, 4.0, false}; }
  RawSource* source() override;
  void handsEmptied(engine::GameObject& character) override;
  engine::GameObject* product() const override { return cloth.get(); }
  engine::Transform* productPlace() const override { return clothPos.get(); }
};

}  // namespace workshop
