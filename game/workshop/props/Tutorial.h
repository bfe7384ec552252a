#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/props/TutorialManager.h"

namespace workshop {

// On the character: walking into the arrows tagged "Arrow1" to "Arrow4" moves the tutorial on.
class Tutorial : public engine::Behaviour {
 public:
  engine::Ref<TutorialManager> tut_manager;

  static void describe(engine::TypeDescriber<Tutorial>& d) { d.field("tut_manager", &Tutorial::tut_manager); }

 protected:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace workshop
