#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/Camera.h"
#include "game/Generic/GenericSingletonClass.h"

namespace Generic {

class TouchScript;

// Drag-to-pan of the camera rig (the object it sits on) over the ground. The pan limits follow
// the camera's field of view: interpolated, not clamped, between the values set for minFov and
// maxFov, so a zoomed-in view may wander further. The tweened moves centre the rig on a point.
//
// Pointer events come from TouchScript: a press arms the pan and re-bases its target on where the
// rig really is; every one-finger drag step outside a 20 pixel dead zone around the press moves
// the target and eases the rig a frame's share of the way towards it.
class DragCamera2D : public GenericSingletonClass<DragCamera2D> {
 public:
  using Callback = std::function<void()>;
  static constexpr float CAMERA_Y_POSITION = 0.0f;
  static constexpr float kDeadZonePixels = 20.0f;
  static constexpr double kToPositionSeconds = 0.5;
  static constexpr double kResetSeconds = 5.0;

  engine::Ref<engine::Camera> cam;  // the main camera when left empty
  bool dragEnabled = true;
  float dragSpeed = -0.06f;  // negative: the ground follows the finger
  engine::Vec3 distance{0.0f};
  float maxFov = 0.0f, minFov = 0.0f;
  float min_xLimit = 0.0f, max_xLimit = 0.0f;
  float min_xLimit_AtMaxFOV = 0.0f, max_xLimit_AtMaxFOV = 0.0f;
  float min_xLimit_AtMinFOV = 0.0f, max_xLimit_AtMinFOV = 0.0f;
  // The "y" limits bound the rig's z, the ground's depth axis.
  float min_yLimit = 0.0f, max_yLimit = 0.0f;
  float min_yLimit_AtMaxFOV = 0.0f, max_yLimit_AtMaxFOV = 0.0f;
  float min_yLimit_AtMinFOV = 0.0f, max_yLimit_AtMinFOV = 0.0f;
  engine::Vec3 startPosition{0.0f};   // screen pixels at the last press
  engine::Vec3 cameraPosition{0.0f};  // the pan target, rig-local
  engine::Vec3 cameraRotation{0.0f};  // degrees, turns each drag vector
  engine::Vec3 mouselastPosition{-9999.0f, -9999.0f, 0.0f};

  DragCamera2D() = default;
  // A copy keeps the designer values, not the subscription or a running move.
  DragCamera2D(const DragCamera2D& other);

  void MouseDownDetected();
  void MouseUpDetected();
  void DragStartDetected();
  void panControl();
  void SetCurrentClampLimit();

  void MoveCameraForCenter(engine::Vec3 objPosi, Callback callBack, float time, bool isNeedToChangeZ,
                           bool isNeedToChangeX);
  void MoveCameraForCenterWithoutOffset(engine::Vec3 objPosi, Callback callBack, float time,
                                        bool isNeedToChangeZ, bool isNeedToChangeX);
  void MoveCameraToPosition(engine::Vec3 pos, Callback action);
  void DoReset();

  static void describe(engine::TypeDescriber<DragCamera2D>& d);

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  engine::Vec3 pointer() const;
  void centre(engine::Vec3 objPosi, engine::Vec3 offset, Callback callBack, float time, bool clampZ,
              bool clampX);
  void moveRig(engine::Vec3 to, double seconds, Callback done);

  engine::Ref<TouchScript> touch_;
  int moveTween_ = 0;  // the rig's last tweened move
};

}  // namespace Generic
