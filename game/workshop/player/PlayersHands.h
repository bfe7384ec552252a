#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// The character's second, simpler hand pile: loose items that touch the character fly onto it, one
// unit above the other, up to holdingCapacity.
class PlayersHands : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> currentObejcts;
  engine::Ref<engine::Transform> iteamHolder;
  int holdingCapacity = 2;

  void AddItem(engine::Transform& item);
  // Lays the held items out again: item k at the holder raised by k units.
  void arenge();

  static void describe(engine::TypeDescriber<PlayersHands>& d);

 private:
  engine::Routine animate(engine::Ref<engine::Transform> obj, engine::Vec3 pos);
};

}  // namespace workshop
