#include "game/autoplay/ScreenTapper.h"

#include "engine/input/Input.h"

namespace Generic {

void ScreenTapper::tap(engine::World& world, engine::Vec2 at) {
  if (down_) return;
  engine::Input::of(world).pointerDown(kFinger, at);
  at_ = at;
  down_ = true;
  liftNow_ = false;
}

void ScreenTapper::update(engine::World& world) {
  if (!down_) return;
  // The down is applied at the start of the next frame; lifting on the frame after makes a click.
  if (!liftNow_) {
    liftNow_ = true;
    return;
  }
  engine::Input::of(world).pointerUp(kFinger, at_);
  down_ = false;
}

}  // namespace Generic
