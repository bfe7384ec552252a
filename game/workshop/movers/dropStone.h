#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/MachineDropMover.h"
#include "game/workshop/points/Raw_Stone.h"

namespace workshop {

// The carving bench: the carried stone glides in and is used up a second later, the rock can be
// worked again, and after 8 s of carving a statue stands at stonePos.
class dropStone : public MachineDropMover {
 public:
  engine::Ref<engine::Transform> stonePos;
  engine::Ref<engine::GameObject> statue;
  engine::Ref<Raw_Stone> rawstone;

  static void describe(engine::TypeDescriber<dropStone>& d);

 protected:
  Work work() const override { return {1.0, 8.0, true}; }
  RawSource* source() override;
  void handsEmptied(engine::GameObject& character) override;
  engine::GameObject* product() const override { return statue.get(); }
  engine::Transform* productPlace() const override { return stonePos.get(); }
  bool halfScale() const override { return true; }
};

}  // namespace workshop
