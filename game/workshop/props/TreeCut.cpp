/*
 * Runs each chop as one timed coroutine, started when the player touches the trigger. Check() is
 * the gate: it needs ReadytoSpawn on and the tree standing, and turns the flag off before starting
 * playy(), which turns it on again as its last step. "CutTree", cleared near the end of the chop,
 * then keeps a felled tree from being chopped again.
 */
#include "game/workshop/props/TreeCut.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

void TreeCut::update() { findTagged(world(), "Player", pm); }

void TreeCut::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) Check();
}

// With no animator in treeAnim the tree counts as standing, so ReadytoSpawn alone decides.
bool TreeCut::treeStands() const {
  const engine::Animator* tree = treeAnim.get();
  return !tree || tree->getBool("CutTree");
}

void TreeCut::Check() {
  if (!ReadytoSpawn || !treeStands()) return;
  ReadytoSpawn = false;
  startRoutine(playy());
}

engine::Routine TreeCut::playy() {
  co_await engine::WaitForSeconds{0.1};
  if (engine::Animator* animator = Player.get()) animator->setBool("HitAnim", true);
  if (PlayerMovments* walk = findTagged(world(), "Player", pm)) walk->freeze();
  co_await engine::WaitForSeconds{kChopSeconds};
  if (engine::Animator* animator = Player.get()) animator->setBool("HitAnim", false);
  if (engine::Animator* tree = treeAnim.get()) tree->setBool("CutTree", false);
  if (PlayerMovments* walk = findTagged(world(), "Player", pm)) walk->release(5.0f, 15.0f);
  if (engine::GameObject* log = wood_log.get()) {
    // An unset pos puts the log at this object's own position and rotation.
    const engine::Transform* at = pos ? pos.get() : &transform();
    world().instantiate(*log, at->position(), at->rotation()).setActive(true);
  }
  ReadytoSpawn = true;
}

void TreeCut::describe(engine::TypeDescriber<TreeCut>& d) {
  d.field("woodStack", &TreeCut::woodStack)
      .field("treeAnim", &TreeCut::treeAnim)
      .field("Player", &TreeCut::Player)
      .field("ReadytoSpawn", &TreeCut::ReadytoSpawn)
      .field("wood_log", &TreeCut::wood_log)
      .field("pos", &TreeCut::pos)
      .method("Check", &TreeCut::Check);
}

WOOLWOOD_COMPONENT(TreeCut)

}  // namespace workshop
