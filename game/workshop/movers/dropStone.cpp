/*
 * Fills in the carving bench's part of the machine drop: its source is found by the tag "Stone",
 * and emptied hands fire one trigger.
 */
#include "game/workshop/movers/dropStone.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

RawSource* dropStone::source() { return findTagged(world(), "Stone", rawstone); }

void dropStone::handsEmptied(engine::GameObject& character) {
  fire(character, "HandsEmpty");
  engine::Log::info("drop Scrript");
}

void dropStone::describe(engine::TypeDescriber<dropStone>& d) {
  describeMachineDrop(d);
  // rawstone is not registered here; source() passes it to the tag lookup.
  d.field("stonePos", &dropStone::stonePos).field("statue", &dropStone::statue);
}

WOOLWOOD_COMPONENT(dropStone)

}  // namespace workshop
