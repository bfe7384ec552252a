#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// A wood rack: while the character stands at it, the loose logs on its hand pile fly onto the rack,
// up to four. Each step looks at every second item of the pile (as it was when the step began);
// repeated steps take the rest.
class WoodMachine : public engine::Behaviour {
 public:
  static constexpr std::size_t kMostGathered = 4;

  engine::Ref<engine::Transform> GatheringPoint;
  int capacity = 4;  // nothing reads it

  static void describe(engine::TypeDescriber<WoodMachine>& d);

 protected:
  void onTriggerStay(engine::Collider& other) override;

 private:
  engine::Routine animate(engine::Ref<engine::Transform> obj, engine::Vec3 pos);
};

}  // namespace workshop
