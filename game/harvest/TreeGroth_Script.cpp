/*
 * Counts down a timer for the current growth stage and switches the active stage object when it
 * runs out. awake shows stage 0 and starts the clock, update drains it each frame, and advance
 * either starts the next stage or leaves the clock stopped.
 */
#include "game/harvest/TreeGroth_Script.h"

#include "engine/core/World.h"

namespace Generic {

float TreeGroth_Script::stageSeconds() const {
  return timeToGrow / static_cast<float>(treesObjectsList.size());
}

void TreeGroth_Script::showOnly(int stage) {
  for (std::size_t at = 0; at < treesObjectsList.size(); ++at)
    if (engine::GameObject* object = treesObjectsList[at].get())
      object->setActive(static_cast<int>(at) == stage);
}

// A model without stages has nothing to step through.
void TreeGroth_Script::awake() {
  if (treesObjectsList.empty()) return;
  showOnly(0);
  tempTimePerTree = stageSeconds();
  startAnim = true;
}

void TreeGroth_Script::update() {
  if (!startAnim) return;
  tempTimePerTree -= static_cast<float>(world().time().deltaTime());
  if (tempTimePerTree <= 0.0f) advance();
}

// With timeToGrow 9 and three stages, each lasts 3 s. The first two expiries show stages 1 and 2;
// the third makes index 3, which is put back to 2 while startAnim stays false, so update does
// nothing more.
void TreeGroth_Script::advance() {
  startAnim = false;
  ++index;
  const int stages = static_cast<int>(treesObjectsList.size());
  if (index >= stages) {
    index = stages - 1;
    return;
  }
  showOnly(index);
  tempTimePerTree = stageSeconds();
  startAnim = true;
}

void TreeGroth_Script::describe(engine::TypeDescriber<TreeGroth_Script>& d) {
  d.field("timeToGrow", &TreeGroth_Script::timeToGrow)
      .field("treesObjectsList", &TreeGroth_Script::treesObjectsList)
      .field("tempTimePerTree", &TreeGroth_Script::tempTimePerTree)
      .field("startAnim", &TreeGroth_Script::startAnim)
      .field("index", &TreeGroth_Script::index);
}

WOOLWOOD_COMPONENT(TreeGroth_Script)

}  // namespace Generic
