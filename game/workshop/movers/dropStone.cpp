#include "game/workshop/movers/dropStone.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

void dropStone::update() {
  findTagged(world(), "Stone", rawstone);
  CarryMover::update();
}

engine::Routine dropStone::abc(engine::Ref<engine::GameObject> character) {
  if (Raw_Stone* rock = findTagged(world(), "Stone", rawstone)) rock->ReadytoSpawn = true;
  co_await engine::WaitForSeconds{0.75};
  if (character) fire(*character, "HandsEmpty");
  engine::Log::info("drop Scrript");
  co_await engine::WaitForSeconds{0.5};
  ab = true;
  co_await engine::WaitForSeconds{1.0};
  if (go && dropPostion) {
    go->transform().setParent(dropPostion.get(), false);
    go->transform().setLocalPosition(engine::Vec3(0.0f));
    world().destroy(*go, 1.0);
  }
  placed();
  co_await engine::WaitForSeconds{1.0};
  if (engine::Animator* machine = machineAnim.get()) machine->setBool("GeneratingItem", true);
  co_await engine::WaitForSeconds{8.0};
  if (engine::Animator* machine = machineAnim.get()) machine->setBool("GeneratingItem", false);
  if (engine::GameObject* made = statue.get(); made && stonePos) {
    engine::GameObject& copy =
        world().instantiate(*made, stonePos->position(), stonePos->rotation(), stonePos.get());
    copy.transform().setLocalPosition(engine::Vec3(0.0f));
    copy.setActive(true);
  }
}

void dropStone::describe(engine::TypeDescriber<dropStone>& d) {
  describeDrop(d);
  d.field("machineAnim", &dropStone::machineAnim)
      .field("stonePos", &dropStone::stonePos)
      .field("statue", &dropStone::statue);
}

WOOLWOOD_COMPONENT(dropStone)

}  // namespace workshop
