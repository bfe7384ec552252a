/*
 * Takes a dropped item through a machine and puts out a product. abc empties the hands, sets ab so
 * the inherited glide carries the item, and sets the item to be destroyed at the drop place. It
 * then reopens the mover, runs the machine's animation and calls makeProduct.
 */
#include "game/workshop/movers/MachineDropMover.h"

#include "engine/core/World.h"

namespace workshop {

void MachineDropMover::update() {
  source();
  CarryMover::update();
}

engine::Routine MachineDropMover::abc(engine::Ref<engine::GameObject> character) {
  const Work steps = work();
  if (RawSource* raw = source()) raw->ReadytoSpawn = true;
  co_await engine::WaitForSeconds{0.75};
  if (character) handsEmptied(*character);
  co_await engine::WaitForSeconds{0.5};
  // The glide itself runs in update; the wait after this line gives it a second to bring the item
  // over.
  ab = true;
  co_await engine::WaitForSeconds{1.0};
  if (go && dropPostion) {
    go->transform().setParent(dropPostion.get(), false);
    go->transform().setLocalPosition(engine::Vec3(0.0f));
    world().destroy(*go, steps.usedUpAfter);
  }
  // Stands outside the check, so the mover reopens even when the item or its place is gone.
  placed();
  co_await engine::WaitForSeconds{1.0};
  if (engine::Animator* machine = machineAnim.get()) machine->setBool("GeneratingItem", true);
  co_await engine::WaitForSeconds{steps.workTime};
  if (engine::Animator* machine = machineAnim.get(); machine && steps.stopsWhenMade)
    machine->setBool("GeneratingItem", false);
  makeProduct();
}

void MachineDropMover::makeProduct() {
  engine::GameObject* made = product();
  engine::Transform* place = productPlace();
  if (!made || !place) return;
  engine::GameObject& copy = world().instantiate(*made, place->position(), place->rotation(), place);
  copy.transform().setLocalPosition(engine::Vec3(0.0f));
  // Switched on explicitly, so an inactive template still yields an active copy.
  copy.setActive(true);
}

}  // namespace workshop
