/*
 * Turns trigger contact with a tagged arrow into the matching step of the TutorialManager; while
 * no manager is set, contacts do nothing.
 */
#include "game/workshop/props/Tutorial.h"

#include "engine/physics/Collider.h"

namespace workshop {

void Tutorial::onTriggerEnter(engine::Collider& other) {
  TutorialManager* guide = tut_manager.get();
  if (!guide) return;
  const engine::GameObject& arrow = other.gameObject();
  if (arrow.compareTag("Arrow1")) guide->Part1();
  if (arrow.compareTag("Arrow2")) guide->Part2();
  if (arrow.compareTag("Arrow3")) guide->Part3();
  if (arrow.compareTag("Arrow4")) guide->Part4();
}

WOOLWOOD_COMPONENT(Tutorial)

}  // namespace workshop
