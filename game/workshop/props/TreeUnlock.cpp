/*
 * Polls the bank balance on each update and switches three pairs of objects by it; without a level
 * object nothing is touched.
 */
#include "game/workshop/props/TreeUnlock.h"

#include "engine/core/World.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

namespace {
// With threshold 2000, a balance of 2500 turns `before` off and `after` on, and 1500 does the
// reverse. Either reference may be unset, and the other is still switched.
void follow(int balance, int threshold, const engine::Ref<engine::GameObject>& before,
            const engine::Ref<engine::GameObject>& after) {
  if (balance == threshold) return;
  const bool above = balance > threshold;
  if (engine::GameObject* first = before.get()) first->setActive(!above);
  if (engine::GameObject* second = after.get()) second->setActive(above);
}
}  // namespace

void TreeUnlock::start() { findTagged(world(), "LevelManagement", lm); }

void TreeUnlock::update() {
  const LevelMangement* level = lm.get();
  if (!level) return;
  follow(level->BankBalance, 2000, t1, t4);
  follow(level->BankBalance, 3000, t2, t5);
  follow(level->BankBalance, 4000, t3, t6);
}

void TreeUnlock::describe(engine::TypeDescriber<TreeUnlock>& d) {
  d.field("lm", &TreeUnlock::lm)
      .field("t1", &TreeUnlock::t1)
      .field("t2", &TreeUnlock::t2)
      .field("t3", &TreeUnlock::t3)
      .field("t4", &TreeUnlock::t4)
      .field("t5", &TreeUnlock::t5)
      .field("t6", &TreeUnlock::t6);
}

WOOLWOOD_COMPONENT(TreeUnlock)

}  // namespace workshop
