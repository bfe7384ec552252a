#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/containers/MachineStack.h"
#include "game/workshop/props/TreeGeneration.h"

namespace workshop {

// The log machine: the log in the character's hands (tagged "RawLogPlayer") touching it goes in,
// and 7 s later a table lies at `pos`; a new tree may then be planted. One log at a time: the
// machine takes the next once its table is out, so a log makes exactly one table.
class LogRunMachine : public engine::Behaviour {
 public:
  static constexpr double kWorkSeconds = 7.0;

  bool ReadyToStart = true;
  engine::Ref<engine::Animator> Player;
  engine::Ref<engine::Animator> woodMachine;
  engine::Ref<engine::GameObject> MachineLog;
  engine::Ref<engine::GameObject> thisLog;
  engine::Ref<MachineStack> MS;  // nothing reads it
  engine::Ref<engine::GameObject> Table;
  engine::Ref<engine::Transform> pos;
  engine::Ref<TreeGeneration> treegen;

  void Check();

  static void describe(engine::TypeDescriber<LogRunMachine>& d);

 protected:
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine MachineRun();
};

}  // namespace workshop
