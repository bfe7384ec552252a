#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/Camera.h"

namespace Generic {

// Turns its object every frame so that its forward axis points at the main camera (labels,
// speech bubbles), world up kept up.
class LookAtCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> cam;  // the main camera, taken at the first frame

  static void describe(engine::TypeDescriber<LookAtCamera>& d);

 protected:
  void start() override;
  // After the camera has followed its target for the frame.
  void lateUpdate() override;
};

}  // namespace Generic
