#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Types.h"

// Small helpers the engine's controllers write their clips with.
namespace engine::pose {

inline Quat aboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0)); }
inline Quat aboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)); }

// sin(2 pi t / period): one full swing per period.
inline float wave(double t, double period) {
  return static_cast<float>(std::sin(2.0 * std::numbers::pi * t / period));
}

// 0 at a = 0, 1 at a = 1, with flat ends.
inline float smooth(double a) {
  const double x = std::clamp(a, 0.0, 1.0);
  return static_cast<float>(x * x * (3.0 - 2.0 * x));
}

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine::pose
