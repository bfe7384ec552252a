#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/Raw_Metal.h"

namespace workshop {

// The metal machine: a box of ore dropped in gives a pipe 10 s later and makes its raw source (the object
// tagged "Metal") workable again.
class MetalMachine : public engine::Behaviour {
 public:
  static constexpr double kWorkSeconds = 10.0;
  static constexpr const char* kSourceTag = "Metal";

  engine::Ref<engine::Animator> CoalAnim;
  engine::Ref<engine::GameObject> Pipe;
  engine::Ref<engine::Transform> PipePos;
  bool Begin = false;
  engine::Ref<Raw_Metal> RM;

  // A raw item was dropped in: the work starts.
  void Yo();

  static void describe(engine::TypeDescriber<MetalMachine>& d);

 protected:
  void start() override;

 private:
  // The timed work that Yo() starts.
  engine::Routine Anim();
};

}  // namespace workshop
