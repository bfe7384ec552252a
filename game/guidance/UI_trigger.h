#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {
class Collider;
}

namespace Generic {

// A floor trigger that shows `ObjectRef` when the player walks in; it never hides it again.
class UI_trigger : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ObjectRef;

  static void describe(engine::TypeDescriber<UI_trigger>& d);

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace Generic
