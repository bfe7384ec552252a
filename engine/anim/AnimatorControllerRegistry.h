#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

// Every animator controller by name. It starts with the engine's own: "Character", "Tree", "Sheep",
// "Box" and "Machine"; the game may add more.
class AnimatorControllerRegistry {
 public:
  static AnimatorControllerRegistry& instance();

  // Null when there is none of that name.
  const AnimatorController* find(std::string_view name) const;
  // Adds a controller under its name, replacing one of the same name (animators pick it up when
  // they next resolve their controller's name).
  void add(std::unique_ptr<AnimatorController> controller);
  std::vector<std::string> names() const;
  // Grows with every add, so animators know to look their controller up again.
  static unsigned generation() { return generation_; }

 private:
  AnimatorControllerRegistry();
  std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers_;
  inline static unsigned generation_ = 0;
};

}  // namespace engine
