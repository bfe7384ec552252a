#pragma once

#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldTraits.h"

namespace Generic {

// Small helpers of the game: time text, random draws, shuffles and splitting a total into parts.
class Utility {
 public:
  Utility() = delete;

  // A random point on a plane object's face (its local XZ rectangle: the size of its plane look, or
  // a plane mesh's usual 10 x 10 units), in world space.
  static engine::Vec3 GetRandomPointOnPlane(const engine::Transform& plane);
  // "mm:ss" (returnType 0) or "ss" (any other), from the whole seconds of `time`.
  static std::string FormatTime(float time, int returnType);
  static float GetRandom(float min, float max) { return engine::Random::global().range(min, max); }
  static int GetRandom(int min, int max) { return engine::Random::global().range(min, max); }
  static void Enable_Disable_Debug(bool enabled);

  // Fisher-Yates from the end, drawing from the class's own generator.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (std::size_t n = list.size(); n > 1;) {
      std::uniform_int_distribution<std::size_t> draw(0, n - 1);
      const std::size_t k = draw(rng);
      --n;
      std::swap(list[k], list[n]);
    }
  }

  // `total` split into `count` random parts of at least 2 (all zeros when total is 0).
  static std::vector<int> MagicNumberGenerate(int total, int count);
  // The parts of MagicNumberGenerate as consecutive (start, end) ranges from 0.
  static std::vector<std::pair<int, int>> GetPartitionIndexRange(int total, int count);
  // A draw from [v, length) other than lastLoadIndex; the range must hold another value.
  static int GetRandomNumberExcludingPerticualrIndex(int v, int length, int lastLoadIndex);

  // A described plain record as JSON text, and back (unknown or bad fields are left as they are).
  template <class R>
  static std::string ClassToJson(const R& record) {
    return engine::FieldTraits<R>::write(record).dump();
  }
  template <class R>
  static R JsonToClass(const std::string& text);

  static inline std::mt19937 rng{std::random_device{}()};
};

// Random picks and shuffles that draw from the engine's generator (so a seeded run repeats them).
class CustomUtlity {
 public:
  CustomUtlity() = delete;

  template <class T>
  static const T& Random(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(engine::Random::global().range(0, static_cast<int>(list.size())))];
  }
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n > 1;) {
      const int k = engine::Random::global().range(0, n);
      --n;
      std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }
};

namespace detail {
// Collects read faults without stopping; JsonToClass keeps whatever did read.
class QuietReader final : public engine::FieldReader {
 public:
  void fail(const std::string&) override {}
  void enterField(const std::string&) override {}
  void leaveField() override {}
  void resolveLater(engine::RefBase&, const std::string&, const std::string&, const std::string&) override {}
};
}  // namespace detail

template <class R>
R Utility::JsonToClass(const std::string& text) {
  R record{};
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return record;
  detail::QuietReader reader;
  engine::FieldTraits<R>::read(j, record, reader);
  return record;
}

}  // namespace Generic
