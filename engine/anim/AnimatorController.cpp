#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorController::stateIndex(std::string_view stateName) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::declares(std::string_view parameter, AnimatorParameterType type) const {
  for (const Parameter& p : parameters_)
    if (p.type == type && p.name == parameter) return true;
  return false;
}

void AnimatorController::declare(std::string parameter, AnimatorParameterType type, float defaultValue) {
  parameters_.push_back({std::move(parameter), type, defaultValue});
}

void AnimatorController::declareBoolAndTrigger(const std::string& parameter) {
  declare(parameter, AnimatorParameterType::Bool);
  declare(parameter, AnimatorParameterType::Trigger);
}

int AnimatorController::addState(std::string stateName, double length, bool loop) {
  states_.push_back({std::move(stateName), length, loop});
  return static_cast<int>(states_.size()) - 1;
}

}  // namespace engine
