#pragma once

#include <string>

#include "engine/core/MethodArg.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

// A scene binding of an animator: when the state `state` reaches `time` seconds of its clip (every
// cycle of a looping one), the method `method` is called by name on the behaviours of the object,
// with `arg` when one is given.
struct AnimationEvent {
  std::string state;
  float time = 0.0f;
  std::string method;
  MethodArg arg{};

  static void describe(RecordDescriber<AnimationEvent>& d) {
    d.field("state", &AnimationEvent::state)
        .field("time", &AnimationEvent::time)
        .field("method", &AnimationEvent::method)
        .field("arg", &AnimationEvent::arg);
  }
};

}  // namespace engine
