/*
 * Keeps one owning map from name to controller, built with the five built-in ones the first time
 * instance() is called. Lookups hand out plain pointers that the map still owns, and each stored
 * controller moves the shared generation count on.
 */
#include "engine/anim/AnimatorControllerRegistry.h"

#include "engine/anim/controllers/BoxAnimatorController.h"
#include "engine/anim/controllers/CharacterAnimatorController.h"
#include "engine/anim/controllers/MachineAnimatorController.h"
#include "engine/anim/controllers/SheepAnimatorController.h"
#include "engine/anim/controllers/TreeAnimatorController.h"

namespace engine {

AnimatorControllerRegistry& AnimatorControllerRegistry::instance() {
  static AnimatorControllerRegistry registry;
  return registry;
}

AnimatorControllerRegistry::AnimatorControllerRegistry() {
  add(std::make_unique<CharacterAnimatorController>());
  add(std::make_unique<TreeAnimatorController>());
  add(std::make_unique<SheepAnimatorController>());
  add(std::make_unique<BoxAnimatorController>());
  add(std::make_unique<MachineAnimatorController>());
}

const AnimatorController* AnimatorControllerRegistry::find(std::string_view name) const {
  // The map's transparent comparison lets a string_view be looked up without building a
  // std::string.
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second.get();
}

void AnimatorControllerRegistry::add(std::unique_ptr<AnimatorController> controller) {
  // A null controller is ignored and leaves the generation as it was.
  if (!controller) return;
  std::string name = controller->name();
  // Replacing a name destroys the old controller, which ends the life of pointers find() gave for
  // it.
  controllers_[std::move(name)] = std::move(controller);
  ++generation_;
}

std::vector<std::string> AnimatorControllerRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, controller] : controllers_) out.push_back(name);
  return out;
}

}  // namespace engine
