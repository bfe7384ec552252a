/*
 * Deactivates a described list of objects once, in start(); nothing in this class shows them
 * again.
 */
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// Hides the listed scene dressing when the scene starts.
class LevelController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> defaulobj;

  static void describe(engine::TypeDescriber<LevelController>& d) {
    d.field("defaulobj", &LevelController::defaulobj);
  }

 protected:
  void start() override {
    // An entry that refers to no object is skipped, and an empty list does nothing.
    for (const auto& object : defaulobj)
      if (object) object->setActive(false);
  }
};

}  // namespace workshop
