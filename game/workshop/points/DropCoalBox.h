#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/DropPoint.h"
#include "game/workshop/props/MetalMachine.h"

namespace workshop {

// A box of ore in the hands, dropped into the metal machine.
class DropCoalBox : public DropPoint {
 public:
  engine::Ref<MetalMachine> metalMachine;
  engine::Ref<engine::GameObject> coalbox;

  static void describe(engine::TypeDescriber<DropCoalBox>& d) {
    describePoint(d);
    d.field("metalMachine", &DropCoalBox::metalMachine).field("coalbox", &DropCoalBox::coalbox);
  }

 protected:
  void findMachine() override;
  void setOwnObject(engine::GameObject& self) override { coalbox = &self; }
  void dropped() override;
};

}  // namespace workshop
