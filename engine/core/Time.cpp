#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::beginFrame(double realSeconds) {
  unscaledDeltaTime_ = std::clamp(realSeconds, 0.0, kMaxFrameTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  realTime_ += unscaledDeltaTime_;
  fixedAccumulator_ += deltaTime_;
  ++frameCount_;
}

int Time::takeFixedSteps() {
  // A small tolerance so that 0.02 s of frames adding up in binary still count as one step.
  constexpr double kEpsilon = 1e-9;
  int steps = 0;
  while (fixedAccumulator_ + kEpsilon >= kFixedStep) {
    fixedAccumulator_ -= kFixedStep;
    ++steps;
  }
  return steps;
}

}  // namespace engine
