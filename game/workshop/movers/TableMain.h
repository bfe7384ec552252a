#pragma once

#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/GlideToPlace.h"

namespace workshop {

// A table that first slides towards `targetpos` at `speed` for about 0.9 s, then, its speed spent,
// glides to its place at (-4.89, -0.45, -11.14). Both points are read in `placeSpace`, when set.
class TableMain : public GlideToPlace {
 public:
  static constexpr engine::Vec3 kPlace{-4.89f, -0.45f, -11.14f};
  static constexpr double kSlideEnds = 1.0;

  engine::Vec3 targetpos{0.0f};

  TableMain() { newSpeed = 5.0f; }

  static void describe(engine::TypeDescriber<TableMain>& d) {
    describeGlide(d);
    d.field("targetpos", &TableMain::targetpos);
  }

 protected:
  engine::Vec3 place() const override { return kPlace; }
  void step(double sinceActive, float dt) override;
};

}  // namespace workshop
