#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimatorSystem& AnimatorSystem::of(World& world) {
  if (AnimatorSystem* existing = world.system<AnimatorSystem>()) return *existing;
  return world.addSystem<AnimatorSystem>();
}

void AnimatorSystem::add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
    animators_.push_back(&animator);
}

void AnimatorSystem::remove(Animator& animator) {
  // Emptied, not erased: an animation event may switch an animator off during the pass.
  for (Animator*& slot : animators_)
    if (slot == &animator) {
      slot = nullptr;
      holes_ = true;
    }
}

std::size_t AnimatorSystem::animatorCount() const {
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }));
}

void AnimatorSystem::animation(World& world) {
  const double dt = world.time().deltaTime();
  // Animators enabled during the pass wait for the next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Animator* animator = animators_[i])
      World::guarded("animator", animator, [&] { animator->evaluate(dt); });
  if (holes_) {
    std::erase(animators_, nullptr);
    holes_ = false;
  }
}

}  // namespace engine
