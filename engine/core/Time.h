#pragma once

#include <cstdint>

namespace engine {

// The clocks of the frame loop. Game time runs at `timeScale`; real time ignores it. One frame's
// game delta is clamped so that a stalled frame never teleports movers or bursts physics steps.
class Time {
 public:
  static constexpr double kFixedStep = 0.02;        // physics and trigger stay rate
  static constexpr double kMaxFrameTime = 1.0 / 3;  // longest frame the game ever sees
  static constexpr double kHeadlessStep = 1.0 / 60;

  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double realtimeSinceStartup() const { return realTime_; }
  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  std::uint64_t frameCount() const { return frameCount_; }
  double fixedDeltaTime() const { return kFixedStep; }

  // Starts a frame that took `realSeconds` of wall-clock time.
  void beginFrame(double realSeconds);
  // Fixed steps due this frame (game time); the accumulator keeps the remainder.
  int takeFixedSteps();

 private:
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double time_ = 0;
  double realTime_ = 0;
  double timeScale_ = 1;
  double fixedAccumulator_ = 0;
  std::uint64_t frameCount_ = 0;
};

}  // namespace engine
