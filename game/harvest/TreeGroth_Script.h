#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// Steps a tree model through its growth stages on a timer: every stage is shown for an equal share
// of `timeToGrow`, and the last one stays.
class TreeGroth_Script : public engine::Behaviour {
 public:
  float timeToGrow = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> treesObjectsList;  // the stages, in order
  float tempTimePerTree = 0.0f;                                   // time left in the current stage
  bool startAnim = false;                                         // the stage timer is running
  int index = 0;                                                  // the stage shown

  static void describe(engine::TypeDescriber<TreeGroth_Script>& d);

 protected:
  void awake() override;
  void update() override;

 private:
  float stageSeconds() const;
  void showOnly(int stage);
  void advance();
};

}  // namespace Generic
