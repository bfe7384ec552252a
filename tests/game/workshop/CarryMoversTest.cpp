#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "game/workshop/movers/PickWool.h"
#include "game/workshop/movers/PipeMain.h"
#include "game/workshop/movers/StatueMain.h"
#include "game/workshop/movers/StaueDrop.h"
#include "game/workshop/movers/TableMain.h"
#include "game/workshop/movers/dropStone.h"
#include "game/workshop/movers/dropWool.h"
#include "game/workshop/points/Raw_Sheep.h"
#include "game/workshop/points/Raw_Stone.h"
#include "tests/game/workshop/support/WorkshopPilot.h"
#include "tests/game/workshop/support/WorkshopScene.h"
#include "tests/game/workshop/support/WorkshopSite.h"

namespace workshop {
namespace {

using test::WorkshopSite;

constexpr engine::Vec3 kMoverAt{4, 0, 0};

template <class T>
T& mover(WorkshopSite& s, const std::string& name) {
  engine::GameObject& object = s.addZone(name, kMoverAt, {1, 1, 1});
  T& m = *object.addComponent<T>();
  m.timeDuraion = 1;
  m.speed = 1;
  object.setActive(true);
  return m;
}

engine::GameObject& carry(WorkshopSite& s, engine::Transform& slot, const std::string& tag = "Untagged") {
  engine::GameObject& item = s.world.createObject("Carried", &slot);
  item.setTag(tag);
  return item;
}

void walkIn(WorkshopSite& s) {
  s.placePlayer(kMoverAt);
  s.stepSeconds(0.03);
}

TEST(WorkshopShirtRail, TheShirtGlidesIntoTheHandSlotAndLaterGlidesSnap) {
  WorkshopSite s;
  engine::Transform& slot = s.addHandSlot();
  engine::GameObject& rail = s.world.createObject("clothDropPos");
  rail.transform().setPosition({6, 1, 3});
  engine::GameObject& shirt = s.world.createObject("Shirt", &rail.transform());
  PickWool& pick = mover<PickWool>(s, "Rail");
  walkIn(s);
  const float start = glm::distance(shirt.transform().position(), slot.position());
  s.stepSeconds(0.3);
  EXPECT_GT(pick.percentageTime, 0.2f);
  EXPECT_LT(glm::distance(shirt.transform().position(), slot.position()), start)
      << "gliding towards the hand";
  EXPECT_TRUE(s.animator->isTriggerSet("CarryWood"));
  s.stepSeconds(0.75);
  EXPECT_EQ(shirt.transform().parent(), &slot) << "in the hand slot after 1 s";
  EXPECT_LT(glm::distance(shirt.transform().position(), slot.position()), 1e-4f);

  // The rail gets a new shirt: its glide time has run on, so the next glide ends after a frame.
  engine::GameObject& next = s.world.createObject("Shirt2", &rail.transform());
  const float away = glm::distance(next.transform().position(), slot.position());
  s.walkAway();
  s.stepSeconds(0.1);
  walkIn(s);
  EXPECT_FALSE(pick.ab) << "its first step covers most of the way and ends the glide";
  EXPECT_LT(glm::distance(next.transform().position(), slot.position()), 0.2f * away);
  s.stepSeconds(1.0);
  EXPECT_EQ(next.transform().parent(), &slot);
}

TEST(WorkshopShirtRail, AnEmptyRailOrAnyoneButTheCharacterMovesNothing) {
  WorkshopSite s;
  s.addHandSlot();
  s.world.createObject("clothDropPos");
  PickWool& pick = mover<PickWool>(s, "Rail");
  walkIn(s);
  s.stepSeconds(1.5);
  EXPECT_FALSE(pick.ab) << "nothing on the rail: nothing starts";
  EXPECT_EQ(pick.i, 0);
}

struct Bench {
  explicit Bench(WorkshopSite& s) {
    slot = &s.addHandSlot();
    drop = &mover<dropStone>(s, "Bench");
    drop->machineAnim = drop->gameObject().addComponent<engine::Animator>();
    engine::GameObject& place = s.world.createObject("Place", &drop->transform());
    place.transform().setPosition(kMoverAt + engine::Vec3(0, 0.8f, 0));
    drop->dropPostion = &place.transform();
    stand = &s.world.createObject("stauePos");
    stand->transform().setPosition({6, 0.8f, 0});
    drop->stonePos = &stand->transform();
    drop->statue = &s.world.createTemplate("Statue");
    engine::GameObject& rockObject = s.world.createObject("Rock");
    rockObject.setTag("Stone");
    rock = rockObject.addComponent<Raw_Stone>();
    rock->ReadytoSpawn = false;
  }
  engine::Transform* slot = nullptr;
  dropStone* drop = nullptr;
  engine::GameObject* stand = nullptr;
  Raw_Stone* rock = nullptr;
};

TEST(WorkshopCarvingBench, TheCarriedStoneBecomesAStatueOnTheStand) {
  WorkshopSite s;
  Bench bench(s);
  engine::Ref<engine::GameObject> stone(&carry(s, *bench.slot));
  walkIn(s);
  EXPECT_TRUE(bench.rock->ReadytoSpawn) << "the rock is armed again at the entry";
  s.stepSeconds(0.75);
  EXPECT_TRUE(s.animator->isTriggerSet("HandsEmpty")) << "0.75 s after the entry";
  EXPECT_FALSE(bench.drop->ab);
  s.stepSeconds(0.5);
  EXPECT_TRUE(bench.drop->ab) << "the glide starts at 1.25 s";
  s.stepSeconds(1.0);
  ASSERT_TRUE(stone);
  EXPECT_EQ(stone->transform().parent(), bench.drop->dropPostion.get()) << "on the bench at 2.25 s";
  s.stepSeconds(1.05);
  EXPECT_FALSE(stone) << "used up a second later";
  EXPECT_TRUE(bench.drop->machineAnim->getBool("GeneratingItem")) << "carving from 3.25 s";
  s.stepSeconds(7.9);
  EXPECT_EQ(bench.stand->transform().childCount(), 0u);
  s.stepSeconds(0.1);
  EXPECT_FALSE(bench.drop->machineAnim->getBool("GeneratingItem"));
  EXPECT_EQ(bench.stand->transform().childCount(), 1u) << "a statue on the stand 11.25 s after the entry";
}

TEST(WorkshopCarvingBench, EmptyHandsACustomerOrASecondTouchMakeNoStatue) {
  WorkshopSite s;
  Bench bench(s);
  // Empty hands: nothing starts, nothing is re-armed, no statue comes from nothing.
  walkIn(s);
  s.stepSeconds(12.0);
  EXPECT_FALSE(bench.rock->ReadytoSpawn);
  EXPECT_EQ(bench.stand->transform().childCount(), 0u);
  s.walkAway();
  s.stepSeconds(0.1);

  // A customer walking through, with no hands at all.
  engine::GameObject& customer = s.addZone("Customer", {0, 0, 30}, {0.5f, 1.6f, 0.5f});
  customer.addComponent<engine::NavAgent>();
  customer.setActive(true);
  customer.transform().setPosition(kMoverAt);
  s.stepSeconds(12.0);
  EXPECT_EQ(bench.stand->transform().childCount(), 0u);
  customer.transform().setPosition({0, 0, 30});

  // A stone, and two touches in quick succession: one statue.
  carry(s, *bench.slot);
  walkIn(s);
  s.walkAway();
  s.stepSeconds(0.05);
  carry(s, *bench.slot);
  walkIn(s);
  s.stepSeconds(12.0);
  EXPECT_EQ(bench.stand->transform().childCount(), 1u);
}

// The spinning wheel works as the carving bench does, on its own timings: the wool lies on the wheel
// for 3 s, the shirt comes after 4 s of spinning, and the wheel keeps turning.
TEST(WorkshopSpinningWheel, TheCarriedWoolBecomesAShirtOnTheRailAndTheWheelKeepsTurning) {
  WorkshopSite s;
  engine::Transform& slot = s.addHandSlot();
  dropWool& wheel = mover<dropWool>(s, "Wheel");
  wheel.machineAnim = wheel.gameObject().addComponent<engine::Animator>();
  engine::GameObject& place = s.world.createObject("Place", &wheel.transform());
  wheel.dropPostion = &place.transform();
  engine::GameObject& rail = s.world.createObject("clothDropPos");
  rail.transform().setPosition({6, 0.8f, 0});
  wheel.clothPos = &rail.transform();
  wheel.cloth = &s.world.createTemplate("Shirt");
  engine::GameObject& sheepObject = s.world.createObject("Sheep");
  sheepObject.setTag("ShreedingBox");
  Raw_Sheep& sheep = *sheepObject.addComponent<Raw_Sheep>();
  sheep.ReadytoSpawn = false;

  engine::Ref<engine::GameObject> wool(&carry(s, slot));
  walkIn(s);
  EXPECT_TRUE(sheep.ReadytoSpawn) << "the sheep can be shorn again from the entry";
  s.stepSeconds(0.75);
  EXPECT_TRUE(s.animator->isTriggerSet("DropWood"));
  EXPECT_TRUE(s.animator->isTriggerSet("HandsEmpty"));
  s.stepSeconds(1.5);
  ASSERT_TRUE(wool);
  EXPECT_EQ(wool->transform().parent(), &place.transform()) << "on the wheel at 2.25 s";
  s.stepSeconds(1.05);
  EXPECT_TRUE(wheel.machineAnim->getBool("GeneratingItem")) << "spinning from 3.25 s";
  EXPECT_TRUE(wool) << "the wool stays on the wheel for 3 s";
  s.stepSeconds(2.0);
  EXPECT_FALSE(wool);
  EXPECT_EQ(rail.transform().childCount(), 0u);
  s.stepSeconds(2.0);
  ASSERT_EQ(rail.transform().childCount(), 1u) << "a shirt on the rail 7.25 s after the entry";
  EXPECT_LT(glm::distance(rail.transform().child(0)->position(), rail.transform().position()), 1e-4f);
  EXPECT_TRUE(wheel.machineAnim->getBool("GeneratingItem")) << "the wheel keeps turning";
}

TEST(WorkshopStatueGarden, AStatueGoesOnTheNextPlinthAndStaysInTheHandsWhenAllAreTaken) {
  WorkshopSite s;
  engine::Transform& slot = s.addHandSlot();
  StaueDrop& garden = mover<StaueDrop>(s, "Garden");
  engine::GameObject& plinths = s.world.createObject("Plinths");
  for (int i = 0; i < 2; ++i)
    s.world.createObject("P" + std::to_string(i), &plinths.transform())
        .transform()
        .setPosition({6.0f + static_cast<float>(i), 0.8f, 0});
  garden.dropPostion = &plinths.transform();

  engine::GameObject& first = carry(s, slot);
  walkIn(s);
  s.stepSeconds(1.4);
  EXPECT_EQ(first.transform().parent(), plinths.transform().child(0));
  EXPECT_EQ(first.transform().localScale(), engine::Vec3(1.0f, 1.0f, 0.53f));
  EXPECT_EQ(garden.i, 1);
  s.stepSeconds(1.0);
  EXPECT_LT(glm::distance(first.transform().position(), plinths.transform().child(0)->position()), 1e-4f)
      << "the glide aims at the plinth it was put on";

  for (int n = 0; n < 2; ++n) {
    s.walkAway();
    s.stepSeconds(5.0);
    carry(s, slot);
    walkIn(s);
    s.stepSeconds(2.0);
  }
  EXPECT_EQ(garden.i, 2) << "two plinths, two statues";
  EXPECT_EQ(slot.childCount(), 1u) << "the third stays in the hands";
}

// A drop takes the next item once the last is on its place: walking in again while the first statue
// is still on its way starts nothing, but a second statue brought a second after the first landed
// goes on the next plinth (the routine's closing five seconds keep nothing out).
TEST(WorkshopStatueGarden, TheNextStatueIsTakenOnceTheLastIsOnItsPlinth) {
  WorkshopSite s;
  engine::Transform& slot = s.addHandSlot();
  StaueDrop& garden = mover<StaueDrop>(s, "Garden");
  engine::GameObject& plinths = s.world.createObject("Plinths");
  for (int i = 0; i < 2; ++i) s.world.createObject("P" + std::to_string(i), &plinths.transform());
  garden.dropPostion = &plinths.transform();

  engine::GameObject& first = carry(s, slot);
  walkIn(s);
  s.stepSeconds(0.4);
  s.walkAway();
  s.stepSeconds(0.1);
  walkIn(s);  // the first is still in the hands, on its way
  s.stepSeconds(1.0);
  EXPECT_EQ(first.transform().parent(), plinths.transform().child(0));
  EXPECT_EQ(garden.i, 1) << "the touch while it was on its way placed nothing";

  s.walkAway();
  s.stepSeconds(1.0);
  engine::GameObject& second = carry(s, slot);
  walkIn(s);
  s.stepSeconds(1.4);
  EXPECT_EQ(second.transform().parent(), plinths.transform().child(1)) << "2.5 s after the first was placed";
  EXPECT_EQ(slot.childCount(), 0u);
}

TEST(WorkshopShowpieces, GlideToTheirFixedPlaces) {
  WorkshopSite s;
  engine::GameObject& statueObject = s.world.createObject("Statue");
  statueObject.transform().setPosition({0, 3, 0});
  statueObject.addComponent<StatueMain>();
  engine::GameObject& tableObject = s.world.createObject("Table");
  tableObject.setActive(false);
  TableMain& table = *tableObject.addComponent<TableMain>();
  table.targetpos = {0, 0, 10};
  tableObject.setActive(true);
  s.stepSeconds(0.05);
  EXPECT_EQ(statueObject.transform().position(), engine::Vec3(0, 3, 0)) << "still for the first 0.1 s";
  s.stepSeconds(0.9);
  EXPECT_NEAR(tableObject.transform().position().z, 3 * 0.85f, 0.06f)
      << "the table first slides towards its target, from 0.1 s on at 3 units a second";
  s.stepSeconds(5.0);
  EXPECT_LT(glm::distance(statueObject.transform().position(), StatueMain::kPlace), 1e-3f);
  EXPECT_LT(glm::distance(tableObject.transform().position(), TableMain::kPlace), 1e-3f);
  EXPECT_EQ(table.speed, 0) << "then glides to its place";
}

// A layout puts the fixed places where it wants them through a frame of their own: the place is
// then the point of that frame, a moved and turned one included; so is the table's first target.
TEST(WorkshopShowpieces, AFrameOfTheirOwnCarriesTheirPlaces) {
  WorkshopSite s;
  engine::GameObject& frameObject = s.world.createObject("Display");
  frameObject.transform().setPosition({-4, 0.5f, -12});
  frameObject.transform().setRotation(engine::Quat(engine::Vec3(0, 1.2f, 0)));
  engine::Transform& frame = frameObject.transform();
  engine::GameObject& pipeObject = s.world.createObject("Pipe");
  pipeObject.addComponent<PipeMain>()->placeSpace = &frame;
  engine::GameObject& tableObject = s.world.createObject("Table");
  tableObject.setActive(false);
  TableMain& table = *tableObject.addComponent<TableMain>();
  table.placeSpace = &frame;
  table.targetpos = {0, 0, 0.2f};
  tableObject.transform().setPosition(frame.transformPoint(table.targetpos) + engine::Vec3(0.6f, 0, 0));
  tableObject.setActive(true);
  s.stepSeconds(0.5);
  EXPECT_LT(glm::distance(tableObject.transform().position(), frame.transformPoint(table.targetpos)), 1e-3f)
      << "the slide heads for the frame's point";
  s.stepSeconds(8.0);
  EXPECT_LT(glm::distance(pipeObject.transform().position(), frame.transformPoint(PipeMain::kPlace)), 1e-3f);
  EXPECT_LT(glm::distance(tableObject.transform().position(), frame.transformPoint(TableMain::kPlace)),
            1e-3f);
}

// The showroom of the real scene: the rack's pipe, taken into the hand slot, has a stand to go to,
// so that it does not stay in the hands and keep the other places from taking what is carried; the
// shirt rail and the clothes line then work as before, and the character ends with empty arms.
class Showroom : public test::WorkshopScene {
 protected:
  engine::Transform& slot() { return object("Player/objectHolder/Slot1").transform(); }
  const engine::GameObject* carried() {
    const engine::Transform* item = slot().child(0);
    return item ? &item->gameObject() : nullptr;
  }
  bool carrying(const char* tag) { return carried() && carried()->compareTag(tag); }
  void walk(test::WorkshopPilot& pilot, engine::Vec3 to) {
    ASSERT_TRUE(pilot.walkTo(to)) << to.x << "," << to.z;
  }
};

TEST_F(Showroom, ThePipeFromTheRackIsPutOnItsStandAndTheShirtStillGoesOnTheLine) {
  load();
  test::WorkshopPilot pilot(world, object("Player").transform());
  walk(pilot, {-0.6f, 0, -8.0f});
  walk(pilot, {-0.6f, 0, -19.5f});
  walk(pilot, ground("Showroom/PipeRack"));
  ASSERT_TRUE(pilot.waitUntil([&] { return carrying("WsPipe"); }, 3)) << "the pipe glides into the hand slot";
  walk(pilot, ground("Showroom/PipeStand"));
  ASSERT_TRUE(pilot.waitUntil([&] { return slot().childCount() == 0; }, 4)) << "the pipe leaves the hands";
  EXPECT_EQ(object("Showroom/PipeStand/Hook").transform().childCount(), 1u);

  walk(pilot, {3.6f, 0, -23.4f});
  walk(pilot, ground("Showroom/ShirtRail"));
  ASSERT_TRUE(pilot.waitUntil([&] { return carrying("WsShirt"); }, 3));
  walk(pilot, ground("Showroom/ClothesLine"));
  ASSERT_TRUE(pilot.waitUntil([&] { return slot().childCount() == 0; }, 4)) << "the shirt goes on the line";
  EXPECT_EQ(object("Showroom/ClothesLine/Hook").transform().childCount(), 1u);
  pilot.wait(1);
  const std::string& pose = component<engine::Animator>("Player").stateName();
  EXPECT_TRUE(pose == "Idle" || pose == "Walk") << "the arms are empty again, not " << pose;
}

// Both sides of the showroom, each place in turn, twice where there are two to carry: the wool into
// the spinning wheel, its shirt and the rail's own onto the clothes line; the pebble into the carving
// bench, its statue and the stand's own into the garden. The furniture keeps its size: the movers that
// set their own object to half scale sit on zones of their own.
TEST_F(Showroom, EveryPlaceTakesWhatTheOneBeforeGaveAndTheFurnitureKeepsItsSize) {
  load();
  test::WorkshopPilot pilot(world, object("Player").transform());
  auto deliver = [&](const char* from, const char* tag, const char* to, engine::Vec3 via) {
    SCOPED_TRACE(std::string(from) + " to " + to);
    walk(pilot, via);
    walk(pilot, ground(from));
    ASSERT_TRUE(pilot.waitUntil([&] { return carrying(tag); }, 3)) << "nothing came into the hands";
    walk(pilot, ground(to));
    ASSERT_TRUE(pilot.waitUntil([&] { return slot().childCount() == 0; }, 4)) << "nothing left the hands";
  };
  walk(pilot, {-0.6f, 0, -8.0f});
  walk(pilot, {-0.6f, 0, -19.5f});
  deliver("Showroom/Tuft", "WsWool", "Showroom/SpinningWheel", {2.4f, 0, -19.6f});
  ASSERT_TRUE(pilot.waitUntil(
      [&] { return object("Showroom/ShirtRail/clothDropPos").transform().childCount() == 2; }, 8))
      << "the wheel spins a second shirt onto the rail";
  deliver("Showroom/ShirtRail", "WsShirt", "Showroom/ClothesLine", {5.8f, 0, -22.4f});
  deliver("Showroom/ShirtRail", "WsShirt", "Showroom/ClothesLine", {5.8f, 0, -22.4f});
  EXPECT_EQ(object("Showroom/ClothesLine/Hook").transform().childCount(), 2u);

  deliver("Showroom/Pebble", "WsStone", "Showroom/CarvingBench", {0.0f, 0, -20.0f});
  ASSERT_TRUE(pilot.waitUntil(
      [&] { return object("Showroom/StatueStand/stauePos").transform().childCount() == 2; }, 12))
      << "the bench carves a second statue onto the stand";
  deliver("Showroom/StatueStand", "WsStatue", "Showroom/StatueGarden", {-5.8f, 0, -22.4f});
  deliver("Showroom/StatueStand", "WsStatue", "Showroom/StatueGarden", {-5.8f, 0, -22.4f});
  const engine::Transform& plinths = object("Showroom/StatueGarden/Plinths").transform();
  EXPECT_EQ(plinths.child(0)->childCount() + plinths.child(1)->childCount(), 2u);

  for (const char* piece :
       {"Showroom/ShirtRail", "Showroom/StatueStand", "Showroom/CarvingBench", "Showroom/PipeRack"})
    EXPECT_EQ(object(piece).transform().localScale(), engine::Vec3(1.0f)) << piece;
}

}  // namespace
}  // namespace workshop
