/*
 * Fills in the spinning wheel's part of the machine drop: its source is found by the tag
 * "ShreedingBox", and emptied hands fire "DropWood" before "HandsEmpty".
 */
#include "game/workshop/movers/dropWool.h"

#include "engine/core/World.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

RawSource* dropWool::source() { return findTagged(world(), "ShreedingBox", rawSheep); }

void dropWool::handsEmptied(engine::GameObject& character) {
  fire(character, "DropWood");
  fire(character, "HandsEmpty");
}

void dropWool::describe(engine::TypeDescriber<dropWool>& d) {
  describeMachineDrop(d);
  d.field("clothPos", &dropWool::clothPos).field("cloth", &dropWool::cloth);
}

WOOLWOOD_COMPONENT(dropWool)

}  // namespace workshop
