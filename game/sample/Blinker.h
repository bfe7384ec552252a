#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// Switches a target object on and off every `interval` seconds and logs each change.
class Blinker : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  float interval = 1.0f;
  int blinks = 0;

  static void describe(engine::TypeDescriber<Blinker>& d) {
    d.field("target", &Blinker::target).field("interval", &Blinker::interval);
  }

 protected:
  void start() override;

 private:
  engine::Routine blink();
};

}  // namespace Generic
