#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/GlideToPlace.h"

namespace workshop {

// A statue that glides to its place at (6.26, 0.12, 6.86).
class StatueMain : public GlideToPlace {
 public:
  static constexpr engine::Vec3 kPlace{6.26f, 0.12f, 6.86f};

  StatueMain() { newSpeed = 5.0f; }

  static void describe(engine::TypeDescriber<StatueMain>& d) { describeGlide(d); }

 protected:
  engine::Vec3 place() const override { return kPlace; }
};

}  // namespace workshop
