#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/Raw_Stone.h"

namespace workshop {

// The stone machine: a stone dropped in gives a statue 8.3 s later and makes its raw source (the object
// tagged "Stone") workable again.
class StoneMachine : public engine::Behaviour {
 public:
  static constexpr double kWorkSeconds = 8.3;
  static constexpr const char* kSourceTag = "Stone";

  engine::Ref<engine::Animator> StatueAnim;
  engine::Ref<engine::GameObject> Statue;
  engine::Ref<engine::Transform> StatuePos;
  bool Begin = false;
  engine::Ref<Raw_Stone> RS;

  // A raw item was dropped in: the work starts.
  void Yo();

  static void describe(engine::TypeDescriber<StoneMachine>& d);

 protected:
  void start() override;

 private:
  // The timed work that Yo() starts.
  engine::Routine Anim();
};

}  // namespace workshop
