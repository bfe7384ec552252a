#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/Glide.h"

namespace workshop {

// What the workshop's carry movers share: a glide of one object towards a target (see Glide.h),
// stepped every frame while `ab` is set, and `go`, the hand slot or carried item it works on. Each
// mover starts only for the character (tag "Player").
class CarryMover : public engine::Behaviour {
 public:
  bool ab = false;
  float timeDuraion = 1.0f;
  float speed = 1.0f;
  float timeElapesed = 0.0f;
  float percentageTime = 0.0f;
  engine::Ref<engine::GameObject> go;
  int i = 0;

  template <class T>
  static void describeMover(engine::TypeDescriber<T>& d) {
    d.field("timeDuraion", static_cast<float T::*>(&CarryMover::timeDuraion))
        .field("speed", static_cast<float T::*>(&CarryMover::speed));
  }

 protected:
  void update() override;
  // The object that glides and where to (null: nothing glides this frame).
  virtual engine::Transform* moving() = 0;
  virtual engine::Transform* target() = 0;
  // Its own object takes half scale on every step.
  virtual bool halfScale() const { return false; }
  void fire(engine::GameObject& character, const char* trigger) const;
};

}  // namespace workshop
