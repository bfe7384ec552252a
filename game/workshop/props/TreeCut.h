#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/containers/Stack.h"
#include "game/workshop/player/PlayerMovments.h"

namespace workshop {

// A grown tree: walking into it holds the character for 5 s of chopping, then the tree falls and a
// log lies at `pos`. A tree is cut once per growth: only while it stands (its animator's "CutTree"
// is on), one cut at a time.
class TreeCut : public engine::Behaviour {
 public:
  static constexpr double kChopSeconds = 5.0;

  engine::Ref<Stack> woodStack;  // nothing reads it
  engine::Ref<engine::Animator> treeAnim;
  engine::Ref<engine::Animator> Player;
  bool ReadytoSpawn = true;
  engine::Ref<engine::GameObject> wood_log;
  engine::Ref<engine::Transform> pos;
  engine::Ref<PlayerMovments> pm;

  void Check();

  static void describe(engine::TypeDescriber<TreeCut>& d);

 protected:
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine playy();
  bool treeStands() const;
};

}  // namespace workshop
