/*
 * Turns linear tween progress into eased progress. evaluateEase widens the float to double, a
 * switch picks the formula, and the result is narrowed again. The bounce curves are all mirrored
 * or halved forms of outBounce. Nothing is stored and t is not clamped, so callers must keep it
 * within [0, 1].
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;             // overshoot of the Back curves (about 10 %)
constexpr double kBackInOut = kBack * 1.525;  // the in-out variant's overshoot, also about 10 %
constexpr double kElasticPeriod = 2 * kPi / 3;

double square(double x) { return x * x; }
double cube(double x) { return x * x * x; }

double outBounce(double t) {
  // Four parabolic arcs, each touching 1 and lower than the one before.
  constexpr double n = 7.5625;
  // n equals d squared, which makes the arcs join at 1: at t = 1 / d the first gives 1, and the
  // second, centred on 1.5 / d, gives 0.25 + 0.75 = 1 there too.
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double inBounce(double t) { return 1 - outBounce(1 - t); }

double evaluate(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    // The two halves meet at t = 0.5, where both formulas give 0.5.
    case Ease::InOutQuad:
      return t < 0.5 ? 2 * t * t : 1 - square(-2 * t + 2) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - cube(1 - t);
    case Ease::InOutCubic:
      return t < 0.5 ? 4 * t * t * t : 1 - cube(-2 * t + 2) / 2;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    // Dips below 0 before rising: at t = 0.5 it gives about 0.338 - 0.425 = -0.088.
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * cube(t - 1) + kBack * square(t - 1);
    case Ease::InOutBack:
      return t < 0.5 ? square(2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                     : (square(2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InBounce:
      return inBounce(t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::InExpo:
      // The exponential never reaches 0 by itself: the start is pinned, as in the standard curve.
      return t <= 0 ? 0 : std::exp2(10 * t - 10);
    // Pinned at the end, where the formula alone would stop 2^-10 short of 1.
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InElastic:
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75) * kElasticPeriod);
    case Ease::OutElastic:
      if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
      return std::exp2(-10 * t) * std::sin((t * 10 - 0.75) * kElasticPeriod) + 1;
  }
  // Reached only by a value that is none of the enumerators; it then behaves as Linear.
  return t;
}

}  // namespace

float evaluateEase(Ease ease, float t) { return static_cast<float>(evaluate(ease, static_cast<double>(t))); }

}  // namespace engine
