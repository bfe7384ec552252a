#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/Camera.h"

namespace Generic {

class TouchScript;

// Two-finger pinch zoom of a camera's field of view, kept within [zoomOutMin, zoomOutMax].
// Spreading the fingers narrows the view (closer); while spreading, the camera also drifts in its
// own plane towards where the pointer is on screen, at moveSpeed.
class PanZoom : public engine::Behaviour {
 public:
  static constexpr float kSpreadScale = 0.01f;  // degrees per pixel of spread change

  engine::Ref<engine::Camera> _cam;
  float zoomOutMin = 15.0f;
  float zoomOutMax = 30.0f;
  float ZoomSpeed = 1.0f;
  float moveSpeed = 0.0f;

  PanZoom() = default;
  // A copy keeps the designer values, not the subscription.
  PanZoom(const PanZoom& other);

  // Zooms by the two fingers' spread change since the previous frame; nothing unless exactly two
  // touches are on the screen. Runs every frame and on every press.
  void nMouseDown();
  void zoom(float increment);

  static void describe(engine::TypeDescriber<PanZoom>& d);

 protected:
  void start() override;
  void update() override { nMouseDown(); }
  void onDestroy() override;

 private:
  engine::Ref<TouchScript> touch_;
};

}  // namespace Generic
