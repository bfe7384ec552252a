#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/DropPoint.h"
#include "game/workshop/props/WoolMachine.h"

namespace workshop {

// A box of wool in the hands, dropped into the wool machine (which leaves the empty box at dropPos).
class DropWoolBox : public DropPoint {
 public:
  engine::Ref<WoolMachine> woolMachine;
  engine::Ref<engine::GameObject> woolbox;
  engine::Ref<engine::GameObject> woolPrefab;
  engine::Ref<engine::GameObject> dropPos;

  static void describe(engine::TypeDescriber<DropWoolBox>& d) {
    describePoint(d);
    d.field("woolMachine", &DropWoolBox::woolMachine)
        .field("woolbox", &DropWoolBox::woolbox)
        .field("woolPrefab", &DropWoolBox::woolPrefab)
        .field("dropPos", &DropWoolBox::dropPos);
  }

 protected:
  void findMachine() override;
  void setOwnObject(engine::GameObject& self) override { woolbox = &self; }
  void dropped() override;
};

}  // namespace workshop
