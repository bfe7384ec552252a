#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// The workshop camera: stands at `offset` from what it follows (the character), every frame after
// everything has moved; onFocus looks at something else for 2 seconds.
class cameraMovemnets : public engine::Behaviour {
 public:
  static constexpr double kFocusSeconds = 2.0;

  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> target;
  engine::Vec3 offset{0.0f, 10.0f, 8.0f};

  void onFocus(engine::Transform& newTarget);

  static void describe(engine::TypeDescriber<cameraMovemnets>& d);

 protected:
  void awake() override { target = player; }
  void lateUpdate() override;

 private:
  engine::Routine backToPlayer();
};

}  // namespace workshop
