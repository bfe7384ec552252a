/*
 * Passes each overload on to the matching Animator setter, so the argument's type alone picks the
 * parameter kind: 1 sets an integer, 1.0f a float, true a bool, and no value fires a trigger.
 */
#include "game/Generic/AnimationController_wrapper.h"

namespace Generic {

void AnimationController_wrapper::PlayAnim(engine::Animator& animator, std::string_view name, int value) {
  animator.setInteger(name, value);
}

void AnimationController_wrapper::PlayAnim(engine::Animator& animator, std::string_view name, float value) {
  animator.setFloat(name, value);
}

void AnimationController_wrapper::PlayAnim(engine::Animator& animator, std::string_view name, bool value) {
  animator.setBool(name, value);
}

void AnimationController_wrapper::PlayAnim(engine::Animator& animator, std::string_view name) {
  animator.setTrigger(name);
}

}  // namespace Generic
