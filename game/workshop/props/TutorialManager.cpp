/*
 * Steps through the arrows by switching their objects on and off. Parts 1 and 2 run as coroutines
 * because they wait before the next arrow; parts 3 and 4 act at once. No step counter is kept, so
 * the order rests on which arrow is active.
 */
#include "game/workshop/props/TutorialManager.h"

#include "engine/core/World.h"

namespace workshop {

namespace {
// An unset reference is skipped, so the rest of a part still runs.
void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->setActive(shown);
}
}  // namespace

engine::Routine TutorialManager::tut1() {
  co_await engine::WaitForSeconds{0.1};
  show(arrow1, false);
  // With the 0.1 s before it, arrow2 appears about 15.1 s after Part1().
  co_await engine::WaitForSeconds{kAfterFirst};
  show(arrow2, true);
}

engine::Routine TutorialManager::tut2() {
  co_await engine::WaitForSeconds{0.1};
  show(arrow2, false);
  co_await engine::WaitForSeconds{kAfterSecond};
  show(arrow3, true);
}

void TutorialManager::Part3() {
  show(arrow3, false);
  show(arrow4, true);
}

void TutorialManager::Part4() {
  show(arrow4, false);
  if (engine::GameObject* guide = tut.get()) world().destroy(*guide);
}

void TutorialManager::describe(engine::TypeDescriber<TutorialManager>& d) {
  d.field("arrow1", &TutorialManager::arrow1)
      .field("arrow2", &TutorialManager::arrow2)
      .field("arrow3", &TutorialManager::arrow3)
      .field("arrow4", &TutorialManager::arrow4)
      .field("tut", &TutorialManager::tut)
      .method("Part1", &TutorialManager::Part1)
      .method("Part2", &TutorialManager::Part2)
      .method("Part3", &TutorialManager::Part3)
      .method("Part4", &TutorialManager::Part4);
}

WOOLWOOD_COMPONENT(TutorialManager)

}  // namespace workshop
