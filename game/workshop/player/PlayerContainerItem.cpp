/*
 * Turns contact with a tagged area into a timed pick-up or put-down. onTriggerStay compares the
 * carried kind with the area's, then starts pickupItem or, through startPutDown, dropItem. Both
 * change CurrentItemsInHand and the container first and the visible arms after a wait, holding the
 * character still meanwhile. PickAnim and DropAnim carry state from one run to the next, so a run
 * can depend on how the previous one ended.
 */
#include "game/workshop/player/PlayerContainerItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/workshop/containers/DropMachine.h"
#include "game/workshop/containers/MachineStack.h"
#include "game/workshop/containers/ProductStacks.h"
#include "game/workshop/containers/Stack.h"
#include "game/workshop/player/PlayerMovments.h"

namespace workshop {

namespace {
using Material = Enum::typesOfMaterial;
using Kind = Enum::typesOfObject;
}  // namespace

void PlayerContainerItem::awake() {
  // A Player set in the scene is kept; otherwise the component's own object is the character.
  if (!Player) Player = &gameObject();
}

void PlayerContainerItem::onDisable() {
  // The routines end with the object; the character must not stay frozen by one cut short.
  setCanMove(true);
}

PlayerMovments* PlayerContainerItem::movement() const {
  engine::GameObject* character = Player.get();
  return character ? character->getComponent<PlayerMovments>() : nullptr;
}

void PlayerContainerItem::setCanMove(bool canMove) const {
  // A character without PlayerMovments is left alone, so callers need no check of their own.
  if (PlayerMovments* walk = movement()) walk->canMove = canMove;
}

void PlayerContainerItem::fireTrigger(const char* name) const {
  engine::GameObject* character = Player.get();
  if (engine::Animator* animator = character ? character->getComponent<engine::Animator>() : nullptr)
    animator->setTrigger(name);
}

void PlayerContainerItem::update() {
  // handsEmpty is only cleared here; dropItem sets it once the last item has gone. DropAnim falls
  // whenever nothing is carried, so a later load has to raise it again.
  if (CurrentItemsInHand > 0)
    handsEmpty = false;
  else
    DropAnim = false;
}

bool PlayerContainerItem::puttingDown() const { return isRoutineRunning(putDown_); }

void PlayerContainerItem::onTriggerStay(engine::Collider& other) {
  engine::GameObject& area = other.gameObject();
  const std::string& tag = area.tag();
  if (tag == "Stack" || tag == "MachinePick") {
    AreaType = &area;
    const bool holding =
        CurrentItemsInHand != 0 && (typeOfObject != Kind::none || typeOfMaterial != Material::none);
    // A pile is tried before a machine output. Carried items must match both the object and the
    // material type, which keeps the load to one kind.
    if (Stack* stack = area.getComponent<Stack>()) {
      if (holding && (typeOfObject != stack->typeOfObjectContaining ||
                      typeOfMaterial != stack->typeOfMaterialContaining)) {
        engine::Log::info("cant pick up");
        return;
      }
    } else if (MachineStack* output = area.getComponent<MachineStack>()) {
      if (holding && (typeOfObject != output->typeOfObjectContainingToTake ||
                      typeOfMaterial != output->typeOfMaterialContainingToTake)) {
        engine::Log::info("cant pick up machine stack");
        return;
      }
    } else {
      return;
    }
    // Forget the last load's kind; pickupItem sets it again from the container it takes from.
    if (CurrentItemsInHand == 0) {
      typeOfObject = Kind::none;
      typeOfMaterial = Material::none;
    }
    startRoutine(pickupItem(engine::Ref<engine::GameObject>(&area)));
    return;
  }
  if (tag == "MachineDrop") {
    AreaType = &area;
    const DropMachine* input = area.getComponent<DropMachine>();
    // The kind can still match after the last item has gone. dropItem's loop then makes no pass.
    if (input && typeOfObject == input->typeOfObjectContaining &&
        typeOfMaterial == input->typeOfMaterialContaining)
      startPutDown(area);
    return;
  }
  if (tag == "ProductDropStack") {
    AreaType = &area;
    const ProductStacks* shelf = area.getComponent<ProductStacks>();
    if (shelf && typeOfObject == shelf->typeOfObjectContaining &&
        typeOfMaterial == shelf->typeOfMaterialContaining)
      startPutDown(area);
  }
}

void PlayerContainerItem::startPutDown(engine::GameObject& area) {
  // One put-down at a time: a second one would re-open the gate of the first and race it.
  if (puttingDown()) return;
  putDown_ = startRoutine(dropItem(engine::Ref<engine::GameObject>(&area)));
}

engine::Routine PlayerContainerItem::pickupItem(engine::Ref<engine::GameObject> area) {
  Stack* stack = area ? area->getComponent<Stack>() : nullptr;
  // The output is looked up only when the pile cannot give, so an open pile wins if the area has
  // both.
  MachineStack* output =
      (area && !(stack && stack->CanTakeItem)) ? area->getComponent<MachineStack>() : nullptr;
  const bool fromStack = stack && stack->CanTakeItem;
  const bool fromOutput = !fromStack && output && output->CanPickItem;
  if ((!fromStack && !fromOutput) || CurrentItemsInHand >= ItemsICanHold) co_return;
  // The bound shrinks as items are taken. Starting empty with room for 4, and with no other run
  // active, passes 0 and 1 take an item each, then 2 < 4 - 2 fails; further items need another
  // run.
  for (int k = 0; k < ItemsICanHold - CurrentItemsInHand; ++k) {
    // stack and output are plain pointers into the area, so the Ref is tested again after every
    // wait before they are used.
    if (!area) co_return;
    const bool allows = fromStack ? stack->CanTakeItem : output->CanPickItem;
    // A closed gate uses up this pass without waiting.
    if (!allows) continue;
    typeOfObject = fromStack ? stack->typeOfObjectContaining : output->typeOfObjectContaining;
    typeOfMaterial = fromStack ? stack->typeOfMaterialContaining : output->typeOfMaterialContaining;
    int& available = fromStack ? stack->CurrentNumberOfitems : output->CurrentNumberOfitems;
    if (available <= 0) continue;
    setCanMove(false);
    // The carry trigger fires for the first item of a load only; objectDeassigner raises PickAnim
    // again when the material's count reaches zero.
    if (PickAnim) {
      if (fromStack && typeOfMaterial == Material::wood) fireTrigger("CarryWood");
      if (fromOutput && typeOfMaterial == Material::table) fireTrigger("CarryTable");
      PickAnim = false;
    }
    // Counted before the wait, so anything that checks the free hands meanwhile already sees this
    // item. Its arm object appears afterwards, in objectAssigner.
    ++CurrentItemsInHand;
    if (fromStack)
      stack->startEmptyStackAnimation();
    else
      output->startEmptyStackAnimation();
    --available;
    co_await engine::WaitForSeconds{fromStack ? kStackTake : kOutputTake};
    objectAssigner();
    setCanMove(true);
  }
}

engine::Routine PlayerContainerItem::dropItem(engine::Ref<engine::GameObject> area) {
  DropMachine* input = area ? area->getComponent<DropMachine>() : nullptr;
  ProductStacks* shelf = nullptr;
  // An open machine input wins; otherwise the shelf must be open. Past this block exactly one of
  // the two pointers is set, which the loop relies on.
  if (!(input && input->CanDropItem)) {
    input = nullptr;
    shelf = area ? area->getComponent<ProductStacks>() : nullptr;
    if (!(shelf && shelf->CanAddItems)) co_return;
  }
  // The bound falls with each item put down. With 4 items and DropAnim false, pass 0 only waits
  // and raises DropAnim, passes 1 and 2 put down one each, and 3 < 2 ends the run with 2 left for
  // the next one.
  for (int k = 0; k < CurrentItemsInHand; ++k) {
    if (!area) break;
    // Whatever does not fit now stays in the hands.
    if ((input ? input->roomLeft() : shelf->roomLeft()) <= 0) break;
    setCanMove(false);
    const bool accepts = input ? input->CanDropItem : shelf->CanAddItems;
    if (DropAnim && accepts) {
      DropAnim = false;
      // Tested before the count drops, so 1 means this is the last item and the arms can play the
      // full drop.
      if (CurrentItemsInHand == 1) {
        if (typeOfMaterial == Material::table) fireTrigger("DropTable");
        if (input && typeOfMaterial == Material::wood) {
          if (PlayerMovments* walk = movement()) walk->dropWood = true;
          fireTrigger("DropWood");
        }
      }
      --CurrentItemsInHand;
      if (input)
        input->fillStack();
      else
        shelf->addToStack();
      co_await engine::WaitForSeconds{kPutDown};
      // The arm object disappears only now, after the put-down time, while the count fell at the
      // start of it.
      objectDeassigner();
      if (CurrentItemsInHand > 0) {
        fireTrigger("HandsStillCarrying");
        handsEmpty = false;
      } else {
        fireTrigger("HandsEmpty");
        handsEmpty = true;
      }
    }
    co_await engine::WaitForSeconds{kPutDownPause};
    // Lets the next pass, or the next run, put an item down; update() clears it if the hands are
    // empty.
    DropAnim = true;
    setCanMove(true);
    if (!area) break;
  }
  setCanMove(true);
}

// Gives the arm row and its counter together. For other materials both are null, so callers must
// test the row before touching the counter; such items are still carried, but not shown.
std::vector<engine::Ref<engine::GameObject>>* PlayerContainerItem::armsOf(Enum::typesOfMaterial material,
                                                                          int*& count) {
  switch (material) {
    case Material::wood:
      count = &wood;
      return &WoodStacks;
    case Material::rocks:
      count = &rocks;
      return &RockStack;
    case Material::table:
      count = &tables;
      return &TableStacks;
    case Material::statue:
      count = &statues;
      return &StatueStack;
    default:
      count = nullptr;
      return nullptr;
  }
}

void PlayerContainerItem::objectAssigner() {
  int* count = nullptr;
  auto* arms = armsOf(typeOfMaterial, count);
  if (!arms) return;
  // The counter rises even when every arm object is already showing.
  ++*count;
  // Arms fill from the front and objectDeassigner clears them from the back, so with two showing
  // the third comes on next and is the first to go.
  for (auto& arm : *arms) {
    if (arm && !arm->activeSelf()) {
      arm->setActive(true);
      return;
    }
  }
}

void PlayerContainerItem::objectDeassigner() {
  int* count = nullptr;
  auto* arms = armsOf(typeOfMaterial, count);
  if (!arms) return;
  --*count;
  for (auto it = arms->rbegin(); it != arms->rend(); ++it) {
    if (*it && (*it)->activeSelf()) {
      (*it)->setActive(false);
      break;
    }
  }
  // The next load of any material may fire its carry trigger again.
  if (*count == 0) PickAnim = true;
}

void PlayerContainerItem::genrateGoodsInHand(engine::GameObject& product) {
  engine::GameObject* holder = objectHolder.get();
  engine::Transform* slot = holder ? holder->transform().child(static_cast<std::size_t>(i)) : nullptr;
  if (!slot) return;
  world().instantiate(product, slot);
  // Moved on only after a copy is made, so a missing holder or slot leaves the position unchanged.
  ++i;
}

void PlayerContainerItem::describe(engine::TypeDescriber<PlayerContainerItem>& d) {
  d.field("typeOfObject", &PlayerContainerItem::typeOfObject)
      .field("typeOfMaterial", &PlayerContainerItem::typeOfMaterial)
      .field("ItemsICanHold", &PlayerContainerItem::ItemsICanHold)
      .field("CurrentItemsInHand", &PlayerContainerItem::CurrentItemsInHand)
      .field("Player", &PlayerContainerItem::Player)
      .field("WoodStacks", &PlayerContainerItem::WoodStacks)
      .field("TableStacks", &PlayerContainerItem::TableStacks)
      .field("RockStack", &PlayerContainerItem::RockStack)
      .field("StatueStack", &PlayerContainerItem::StatueStack)
      .field("objectHolder", &PlayerContainerItem::objectHolder)
      .field("PickAnim", &PlayerContainerItem::PickAnim)
      .field("DropAnim", &PlayerContainerItem::DropAnim);
}

WOOLWOOD_COMPONENT(PlayerContainerItem)

}  // namespace workshop
