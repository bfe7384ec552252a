#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/workshop/containers/Machine.h"

namespace workshop {

// The pay pad of the metal machine. It opens at once at start when the spawner reports the
// Pipe area unlocked; paying it opens the machine for this visit only (it saves nothing).
class Metal_Machine : public Machine {
 public:
  static void describe(engine::TypeDescriber<Metal_Machine>& d);

 protected:
  void start() override;
};

}  // namespace workshop
