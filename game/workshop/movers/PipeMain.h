#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/GlideToPlace.h"

namespace workshop {

// A pipe that glides to its place at (1.785, 0.13, 4.27).
class PipeMain : public GlideToPlace {
 public:
  static constexpr engine::Vec3 kPlace{1.785f, 0.13f, 4.27f};

  PipeMain() { newSpeed = 2.0f; }

  static void describe(engine::TypeDescriber<PipeMain>& d) { describeGlide(d); }

 protected:
  engine::Vec3 place() const override { return kPlace; }
};

}  // namespace workshop
