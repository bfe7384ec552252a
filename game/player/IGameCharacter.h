#pragma once

#include <string>

#include "game/Generic/EnumClass.h"

namespace Generic {

class StackController;

// What the trigger volumes of the site need of whoever walks in: the player and the hired workers
// alike. They tell the two apart by the tag ("mainCharacter" or "Worker").
class IGameCharacter {
 public:
  virtual ~IGameCharacter() = default;

  virtual StackController* getStackController() = 0;
  // The carry state, set by the stack after each change.
  virtual void setCharcterStat(Player_stat stat) = 0;
  virtual std::string getTag() = 0;
};

}  // namespace Generic
