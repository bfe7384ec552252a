/*
 * Keeps a controller's parameters, parts and states in vectors that are only ever appended to, so
 * an index handed out at declaration stays valid. Name lookups scan from the front, so the
 * earliest of any duplicates wins.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorController::stateIndex(std::string_view stateName) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(std::string_view parameter, AnimatorParameterType type) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].type == type && parameters_[i].name == parameter) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::declares(std::string_view parameter, AnimatorParameterType type) const {
  return parameterIndex(parameter, type) >= 0;
}

int AnimatorController::declare(std::string parameter, AnimatorParameterType type, float defaultValue) {
  const int index = static_cast<int>(parameters_.size());
  // Must run before the push below, which moves the name away. A non-float of this name leaves the
  // speed index alone.
  if (type == AnimatorParameterType::Float && parameter == kSpeedParameter) speedParameter_ = index;
  parameters_.push_back({std::move(parameter), type, defaultValue});
  return index;
}

int AnimatorController::declareBoolAndTrigger(const std::string& parameter) {
  const int index = declare(parameter, AnimatorParameterType::Bool);
  // Pushed straight after the bool to keep the pair adjacent: the character controller's
  // "CarryWood" gets 10 as a bool and 11 as a trigger.
  declare(parameter, AnimatorParameterType::Trigger);
  return index;
}

int AnimatorController::addPart(std::string part) {
  parts_.push_back(std::move(part));
  return static_cast<int>(parts_.size()) - 1;
}

// The first state added gets index 0, which entryState() returns, so the order of calls picks the
// starting state.
int AnimatorController::addState(std::string stateName, double length, bool loop) {
  states_.push_back({std::move(stateName), length, loop});
  return static_cast<int>(states_.size()) - 1;
}

// Call after addState() has returned these indices; they are used without a range check.
void AnimatorController::markSteady(std::initializer_list<int> states) {
  for (int state : states) states_[static_cast<std::size_t>(state)].steady = true;
}

}  // namespace engine
