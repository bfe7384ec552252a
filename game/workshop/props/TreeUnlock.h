#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/level/LevelMangement.h"

namespace workshop {

// Decorations that follow the balance: above 2000, 3000 and 4000 the first object of each pair
// (t1, t2, t3) gives way to the second (t4, t5, t6), and back below; at exactly the threshold a
// pair stays as it was.
class TreeUnlock : public engine::Behaviour {
 public:
  engine::Ref<LevelMangement> lm;
  engine::Ref<engine::GameObject> t1, t2, t3, t4, t5, t6;

  static void describe(engine::TypeDescriber<TreeUnlock>& d);

 protected:
  void start() override;
  void update() override;
};

}  // namespace workshop
