#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;

// Evaluates every active and enabled animator once per frame in the animation phase (after tweens,
// before the late per-frame calls), over the frame's game time, in the order they were enabled.
// Inactive animators cost nothing.
class AnimatorSystem : public WorldSystem {
 public:
  static AnimatorSystem& of(World& world);

  void add(Animator& animator);
  void remove(Animator& animator);
  std::size_t animatorCount() const;

  void animation(World& world) override;

 private:
  std::vector<Animator*> animators_;  // null slots (removed during a pass) are compacted after it
  bool holes_ = false;
};

}  // namespace engine
