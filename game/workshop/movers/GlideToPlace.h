#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// A showpiece that glides its own object to a fixed place of the workshop: from 0.1 s after it
// becomes active, every frame it covers newSpeed x the frame time (at most all) of its remaining
// way there, and it never stops by itself. (The same motion as starting one short routine per frame
// that waits 0.1 s and takes that step, without a routine a frame.)
//
// The fixed places were measured in a layout of their own; `placeSpace`, when the scene gives one,
// is the frame they are read in (a display's frame puts the place on that display). Without it
// they are world points.
class GlideToPlace : public engine::Behaviour {
 public:
  static constexpr double kDelay = 0.1;

  float speed = 3.0f;
  float newSpeed = 2.0f;
  engine::Ref<engine::Transform> placeSpace;

  template <class T>
  static void describeGlide(engine::TypeDescriber<T>& d) {
    d.field("speed", static_cast<float T::*>(&GlideToPlace::speed))
        .field("newSpeed", static_cast<float T::*>(&GlideToPlace::newSpeed))
        .field("placeSpace", static_cast<engine::Ref<engine::Transform> T::*>(&GlideToPlace::placeSpace));
  }

 protected:
  void onEnable() override { activeFor_ = 0; }
  void update() override;
  // The fixed place P this showpiece ends at.
  virtual engine::Vec3 place() const = 0;
  // One frame of the way, `sinceActive` seconds after the object became active.
  virtual void step(double sinceActive, float dt);
  void glideToPlace(float dt);
  // A point of the places' layout in the world.
  engine::Vec3 inPlaceSpace(engine::Vec3 point) const;

 private:
  double activeFor_ = 0;
};

}  // namespace workshop
