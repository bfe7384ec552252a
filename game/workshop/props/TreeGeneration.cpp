/*
 * Plants the tree in a timed coroutine when the player steps on the pad while ReadytoBuy is on.
 * playy() freezes the character, waits kPlantSeconds, releases it and sets "CutTree" on the tree's
 * animator, the flag that TreeCut reads as a standing tree.
 */
#include "game/workshop/props/TreeGeneration.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

void TreeGeneration::start() { findSpawner(); }

void TreeGeneration::update() { findTagged(world(), "Player", pm); }

void TreeGeneration::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player") && ReadytoBuy) startRoutine(playy());
}

engine::Routine TreeGeneration::playy() {
  co_await engine::WaitForSeconds{0.1};
  if (engine::Animator* animator = playerAnim.get()) animator->setBool("PlantTree", true);
  if (PlayerMovments* walk = findTagged(world(), "Player", pm)) walk->freeze();
  co_await engine::WaitForSeconds{kPlantSeconds};
  if (engine::Animator* animator = playerAnim.get()) animator->setBool("PlantTree", false);
  if (PlayerMovments* walk = findTagged(world(), "Player", pm)) walk->release(2.5f, 7.5f);
  if (engine::Animator* grown = tree.get()) grown->setBool("CutTree", true);
  // Nothing in this class turns the flag on again, so whoever allows the next planting has to set
  // it from outside.
  ReadytoBuy = false;
}

void TreeGeneration::describe(engine::TypeDescriber<TreeGeneration>& d) {
  describePad(d);
  d.field("playerAnim", &TreeGeneration::playerAnim)
      .field("tree", &TreeGeneration::tree)
      .field("ReadytoBuy", &TreeGeneration::ReadytoBuy);
}

WOOLWOOD_COMPONENT(TreeGeneration)

}  // namespace workshop
