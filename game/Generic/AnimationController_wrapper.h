#pragma once

#include <string_view>

#include "engine/anim/Animator.h"

namespace Generic {

// Sets an animator parameter by the kind of value it is given: an int, a float or a bool parameter
// of that name; without a value it fires the trigger of that name.
class AnimationController_wrapper {
 public:
  AnimationController_wrapper() = delete;

  static void PlayAnim(engine::Animator& animator, std::string_view name, int value);
  static void PlayAnim(engine::Animator& animator, std::string_view name, float value);
  static void PlayAnim(engine::Animator& animator, std::string_view name, bool value);
  static void PlayAnim(engine::Animator& animator, std::string_view name);
};

}  // namespace Generic
