#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// Keeps the camera it sits on at a fixed ground offset from a target (the character) and at a
// fixed height, after all of the frame's movement, animation and tweens. The offset is what the
// scene placed between the two; the height does not follow the target's.
class CameraController : public engine::Behaviour {
 public:
  static constexpr double kStartSeconds = 1.0;

  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> myTrans;
  engine::Vec3 DefaultPos{0.0f};
  engine::Vec3 offset{0.0f};  // own position minus the target's, taken at the first frame
  bool IsFollow = false;

  // Glides to DefaultPos; while following, the follow wins over the glide.
  void SetStartPosition();
  void OnCom() { IsFollow = true; }

  static void describe(engine::TypeDescriber<CameraController>& d);

 protected:
  void start() override;
  void lateUpdate() override;
};

}  // namespace Generic
