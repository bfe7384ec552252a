#include "game/workshop/movers/dropWool.h"

#include "engine/core/World.h"
#include "game/workshop/points/TagLookup.h"

namespace workshop {

void dropWool::update() {
  findTagged(world(), "ShreedingBox", rawSheep);
  CarryMover::update();
}

engine::Routine dropWool::abc(engine::Ref<engine::GameObject> character) {
  if (Raw_Sheep* sheep = findTagged(world(), "ShreedingBox", rawSheep)) sheep->ReadytoSpawn = true;
  co_await engine::WaitForSeconds{0.75};
  if (character) {
    fire(*character, "DropWood");
    fire(*character, "HandsEmpty");
  }
  co_await engine::WaitForSeconds{0.5};
  ab = true;
  co_await engine::WaitForSeconds{1.0};
  if (go && dropPostion) {
    go->transform().setParent(dropPostion.get(), false);
    go->transform().setLocalPosition(engine::Vec3(0.0f));
    world().destroy(*go, 3.0);
  }
  placed();
  co_await engine::WaitForSeconds{1.0};
  if (engine::Animator* machine = machineAnim.get()) machine->setBool("GeneratingItem", true);
  co_await engine::WaitForSeconds{4.0};
  if (engine::GameObject* made = cloth.get(); made && clothPos) {
    engine::GameObject& copy =
        world().instantiate(*made, clothPos->position(), clothPos->rotation(), clothPos.get());
    copy.transform().setPosition(clothPos->position());
    copy.setActive(true);
  }
}

void dropWool::describe(engine::TypeDescriber<dropWool>& d) {
  describeDrop(d);
  d.field("machineAnim", &dropWool::machineAnim)
      .field("clothPos", &dropWool::clothPos)
      .field("cloth", &dropWool::cloth);
}

WOOLWOOD_COMPONENT(dropWool)

}  // namespace workshop
