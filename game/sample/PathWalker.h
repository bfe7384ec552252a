#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// Sends its object's navigation agent to a target when the scene starts and says when it arrives.
class PathWalker : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float arrivalDistance = 0.15f;
  bool arrived = false;

  static void describe(engine::TypeDescriber<PathWalker>& d) {
    d.field("target", &PathWalker::target).field("arrivalDistance", &PathWalker::arrivalDistance);
  }

 protected:
  void start() override;
  void update() override;
};

}  // namespace Generic
