#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/points/Raw_Sheep.h"

namespace workshop {

// The wool machine: a box of wool dropped in gives a shirt 4 s later and makes its raw source (the object
// tagged "ShreedingBox") workable again.
class WoolMachine : public engine::Behaviour {
 public:
  static constexpr double kWorkSeconds = 4.0;
  static constexpr const char* kSourceTag = "ShreedingBox";

  engine::Ref<engine::Animator> WoolAnim;
  engine::Ref<engine::GameObject> Tshirt;
  engine::Ref<engine::Transform> clothPos;
  bool Begin = false;
  engine::Ref<Raw_Sheep> RS;

  // A raw item was dropped in: the work starts.
  void Yo();

  static void describe(engine::TypeDescriber<WoolMachine>& d);

 protected:
  void start() override;

 private:
  // The timed work that Yo() starts.
  engine::Routine Anim();
};

}  // namespace workshop
