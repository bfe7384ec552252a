#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/movers/GlideToPlace.h"

namespace workshop {

// A shirt that glides to its place at (-5.83, 0.0, 22.25).
class TshirtMain : public GlideToPlace {
 public:
  static constexpr engine::Vec3 kPlace{-5.83f, 0.0f, 22.25f};

  TshirtMain() { newSpeed = 2.0f; }

  static void describe(engine::TypeDescriber<TshirtMain>& d) { describeGlide(d); }

 protected:
  engine::Vec3 place() const override { return kPlace; }
};

}  // namespace workshop
