/*
 * Sums a rate for each frame, publishes the mean when the countdown runs out, then reads F3 and
 * writes the label last, so that a toggle already shows in the same frame.
 */
#include "game/interface/HUDFPS.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Generic {

void HUDFPS::update() {
  const engine::Time& time = world().time();
  const double frameTime = time.deltaTime();
  timeleft -= static_cast<float>(frameTime);
  if (frameTime > 0) accum += static_cast<float>(time.timeScale() / frameTime);
  ++frames;
  // The countdown starts at 0, so the first update already gives a figure, taken from that one
  // frame.
  if (timeleft <= 0.0f) {
    fps = accum / static_cast<float>(frames);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f FPS", static_cast<double>(fps));
    text = shown;
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
  }
  if (engine::Input::of(world()).keyPressed(engine::KeyCode::F3)) shown_ = !shown_;
  if (engine::UiText* label = textViw.get()) {
    if (!shown_)
      label->text.clear();
    else if (label->text != text)
      label->text = text;
  }
}

void HUDFPS::describe(engine::TypeDescriber<HUDFPS>& d) {
  d.field("updateInterval", &HUDFPS::updateInterval).field("textViw", &HUDFPS::textViw);
}

WOOLWOOD_COMPONENT(HUDFPS)

}  // namespace Generic
