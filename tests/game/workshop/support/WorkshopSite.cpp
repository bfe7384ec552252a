/*
 * Builds a small workshop in code and offers helpers to extend and step it. The constructor makes
 * the save current, then creates the level, the counter and the player in that order, because the
 * player's movement is handed the counter. Counter and player stay switched off while their
 * components are filled in and are switched on last. Zones from addZone come back switched off, so
 * the caller has to switch them on.
 */
#include "tests/game/workshop/support/WorkshopSite.h"

#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/StandardSystems.h"

namespace workshop::test {

namespace {
// Names count from 1, so the prefix "Wood" gives Wood1 to Wood4, and all four start hidden, as for
// empty arms.
std::vector<engine::Ref<engine::GameObject>> armRow(engine::World& world, engine::Transform& parent,
                                                    const std::string& prefix) {
  std::vector<engine::Ref<engine::GameObject>> row;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& arm = world.createObject(prefix + std::to_string(i + 1), &parent);
    arm.setActive(false);
    row.emplace_back(&arm);
  }
  return row;
}
}  // namespace

WorkshopSite::WorkshopSite(int balance) {
  engine::PreferenceStore::setCurrent(store);
  engine::installStandardSystems(world);

  engine::GameObject& levelObject = world.createObject("LevelManager");
  levelObject.setTag("LevelManagement");
  level = levelObject.addComponent<LevelMangement>();
  level->BankBalance = balance;

  cashTemplate = &world.createTemplate("Cash");
  // A kinematic body is not moved by gravity or contacts.
  cashTemplate->addComponent<engine::RigidBody>()->isKinematic = true;

  // The zone stands at (-6, 0, 1) and its box covers x -6.75 to -5.25 and z 0.4 to 1.6, so a
  // player at kStart is outside it.
  engine::GameObject& counterObject = addZone("Counter", kCounterAt + engine::Vec3(0, 0, 1), {1.5f, 1, 1.2f});
  counter = counterObject.addComponent<money::CashCounter>();
  counter->cash_Prefabe = cashTemplate;
  counter->Hight_Multiplyer = 0.1f;
  for (int i = 0; i < money::CashCounter::kColumns; ++i) {
    engine::GameObject& column = world.createObject("C" + std::to_string(i + 1), &counterObject.transform());
    // Sets a world position although the column hangs under the counter, whose own origin is at z
    // 1. Columns are 0.2 apart along x: C1 at -6, C2 at -5.8, C4 at -5.4.
    column.transform().setPosition(kCounterAt + engine::Vec3(0.2f * static_cast<float>(i), 1, 0));
    counter->Colums.emplace_back(&column.transform());
  }
  counterObject.setActive(true);

  playerObject = &world.createObject("Player");
  playerObject->setActive(false);
  playerObject->setTag("Player");
  playerObject->transform().setPosition(kStart);
  playerObject->addComponent<engine::CharacterMover>();
  animator = playerObject->addComponent<engine::Animator>();
  movement = playerObject->addComponent<PlayerMovments>();
  movement->MaxSpeed = 5;
  movement->speed = 5;
  movement->counter = counter;
  hands = playerObject->addComponent<PlayerContainerItem>();
  hands->Player = playerObject;
  engine::GameObject& arms = world.createObject("Arms", &playerObject->transform());
  hands->WoodStacks = armRow(world, arms.transform(), "Wood");
  hands->TableStacks = armRow(world, arms.transform(), "Table");
  hands->RockStack = armRow(world, arms.transform(), "Rock");
  hands->StatueStack = armRow(world, arms.transform(), "Statue");
  playerObject->setActive(true);
}

// The body runs before the members are destroyed, so the current store is cleared while the world
// still exists.
WorkshopSite::~WorkshopSite() { engine::PreferenceStore::setCurrent(nullptr); }

engine::GameObject& WorkshopSite::addZone(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                                          const std::string& tag) {
  engine::GameObject& zone = world.createObject(name);
  zone.setActive(false);
  zone.setTag(tag);
  zone.transform().setPosition(position);
  auto* box = zone.addComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  // Raising the centre by half the height rests the box on the zone's position: a height of 1 puts
  // the centre at 0.5 and covers 0 to 1 above it.
  box->center = {0, size.y / 2, 0};
  return zone;
}

std::vector<engine::Ref<engine::GameObject>> WorkshopSite::addSlots(engine::GameObject& parent, int count,
                                                                    int shown) {
  std::vector<engine::Ref<engine::GameObject>> slots;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& slot =
        world.createObject(parent.name() + "Slot" + std::to_string(i), &parent.transform());
    // With a count of 5 and 2 shown, slots 0 and 1 are on and 2 to 4 are off; a shown value at or
    // above the count switches on the whole row.
    slot.setActive(i < shown);
    slots.emplace_back(&slot);
  }
  return slots;
}

// Returns the slot itself, not its parent; the parent carries the offset, one unit up and half a
// unit forward of the player.
engine::Transform& WorkshopSite::addHandSlot() {
  engine::GameObject& slots = world.createObject("objectHolder", &playerObject->transform());
  slots.transform().setLocalPosition({0, 1, 0.5f});
  return world.createObject("Slot1", &slots.transform()).transform();
}

void WorkshopSite::step(int frames) {
  for (int i = 0; i < frames; ++i) world.step(engine::Time::kHeadlessStep);
}

void WorkshopSite::stepSeconds(double seconds) {
  // The small amount taken off the end keeps rounding in the summed frame times from adding an
  // extra frame.
  const double end = world.time().time() + seconds - 1e-9;
  while (world.time().time() < end) world.step(engine::Time::kHeadlessStep);
}

void WorkshopSite::placePlayer(engine::Vec3 position) { playerObject->transform().setPosition(position); }

}  // namespace workshop::test
