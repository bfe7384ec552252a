#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/containers/Machine.h"
#include "game/workshop/player/PlayerMovments.h"

namespace workshop {

// The tree pad: stepping on it while a tree may be planted holds the character for 3.5 s of
// planting, then the tree grows ("CutTree" on the tree's animator). Standing on it also pays, as on
// every pad. Planting is allowed again once a log of this tree reaches the log machine.
class TreeGeneration : public Machine {
 public:
  static constexpr double kPlantSeconds = 3.5;

  engine::Ref<engine::Animator> playerAnim;
  engine::Ref<engine::Animator> tree;
  bool ReadytoBuy = true;
  engine::Ref<PlayerMovments> pm;

  static void describe(engine::TypeDescriber<TreeGeneration>& d);

 protected:
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine playy();
};

}  // namespace workshop
