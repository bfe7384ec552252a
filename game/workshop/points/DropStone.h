/*
 * Adds a typed machine reference and two lookups to DropPoint, which owns the touch handling, the
 * timing and the hiding.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/DropPoint.h"
#include "game/workshop/props/StoneMachine.h"

namespace workshop {

// A stone in the hands, dropped into the stone machine.
class DropStone : public DropPoint {
 public:
  engine::Ref<StoneMachine> stoneMachine;
  engine::Ref<engine::GameObject> stonee;

  static void describe(engine::TypeDescriber<DropStone>& d) {
    describePoint(d);
    d.field("stoneMachine", &DropStone::stoneMachine).field("stonee", &DropStone::stonee);
  }

 protected:
  void findMachine() override;
  // Called from start, so it replaces whatever object a scene gave stonee.
  void setOwnObject(engine::GameObject& self) override { stonee = &self; }
  void dropped() override;
};

}  // namespace workshop
