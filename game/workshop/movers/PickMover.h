#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/workshop/movers/CarryMover.h"

namespace workshop {

// A mover that glides something into the character's hands when the character walks in.
class PickMover : public CarryMover {
 protected:
  void onTriggerEnter(engine::Collider& other) override;
  // Whether it may start now (its own gate, and something left to move).
  virtual bool mayStart() = 0;
  // What `go` becomes for this character: its hand slot or its "objectHolder".
  virtual engine::Transform* goFor(engine::Transform& character) = 0;
  virtual engine::Routine xyz(engine::Ref<engine::GameObject> character) = 0;
};

}  // namespace workshop
