#include "game/Generic/Utility.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/view/MeshLook.h"

namespace Generic {

engine::Vec3 Utility::GetRandomPointOnPlane(const engine::Transform& plane) {
  // Three corners of the plane's face, as a plane mesh of 11 x 11 vertices holds them (its
  // vertices 0, 10 and 110): the object's own plane look, or a plane mesh's usual 10 x 10 units.
  engine::Vec3 half(5.0f, 0.0f, 5.0f);
  if (const auto* look = plane.gameObject().getComponent<engine::MeshLook>();
      look && look->shape == engine::MeshShape::Plane)
    half = {look->size.x * 0.5f, 0.0f, look->size.z * 0.5f};
  const engine::Vec3 a = plane.transformPoint({half.x, 0, half.z});
  const engine::Vec3 b = plane.transformPoint({-half.x, 0, half.z});
  const engine::Vec3 c = plane.transformPoint({half.x, 0, -half.z});
  const float r = engine::Random::global().value();
  const float s = engine::Random::global().value();
  return a + (b - a) * r + (c - a) * s;
}

std::string Utility::FormatTime(float time, int returnType) {
  const int t = static_cast<int>(time);
  char text[32];
  if (returnType != 0)
    std::snprintf(text, sizeof text, "%02d", t % 60);
  else
    std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
  return text;
}

void Utility::Enable_Disable_Debug(bool enabled) { engine::Log::setEnabled(enabled); }

std::vector<int> Utility::MagicNumberGenerate(int total, int count) {
  std::vector<int> parts(static_cast<std::size_t>(std::max(count, 0)), 0);
  if (total == 0 || count <= 0) return parts;
  int sum = 0;
  for (int i = 0; i < count - 1; ++i) {
    const int upper = std::min(total - 2 * count + 2 * i - sum, total / (count - 1 - i));
    parts[static_cast<std::size_t>(i)] = engine::Random::global().range(2, upper);
    sum += parts[static_cast<std::size_t>(i)];
  }
  parts.back() = total - sum;
  return parts;
}

std::vector<std::pair<int, int>> Utility::GetPartitionIndexRange(int total, int count) {
  std::vector<std::pair<int, int>> ranges;
  int start = 0;
  for (int part : MagicNumberGenerate(total, count)) {
    ranges.emplace_back(start, start + part);
    start += part;
  }
  return ranges;
}

int Utility::GetRandomNumberExcludingPerticualrIndex(int v, int length, int lastLoadIndex) {
  // With no other value in range the draw could never end: give the range's first value then.
  if (length - v <= 1 && v == lastLoadIndex) return v;
  int drawn = lastLoadIndex;
  while (drawn == lastLoadIndex) drawn = engine::Random::global().range(v, length);
  return drawn;
}

}  // namespace Generic
