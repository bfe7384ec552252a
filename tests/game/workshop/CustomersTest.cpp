/*
 * Exercises the shop's customers in a small simulated world, from the slots and lines they wait in
 * to the spawner that sends them, their payment and their exit. The customer tests build a Shop,
 * which wires up lines, a shelf, a counter, an exit and a spawner that is switched off. Each then
 * stocks the shelf or sends customers in whatever order its case needs, steps the world, and
 * checks counts and positions. Every test has its own WorkshopSite, which must outlive the Shop
 * because the Shop keeps a reference to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <glm/geometric.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/UiButton.h"
#include "game/workshop/containers/DropMachine.h"
#include "game/workshop/containers/ProductStacks.h"
#include "game/workshop/customers/CustomerHand.h"
#include "game/workshop/customers/EndPoint.h"
#include "game/workshop/customers/NPCQueInfo.h"
#include "game/workshop/customers/NpcMovement.h"
#include "game/workshop/customers/NpcSpawner.h"
#include "game/workshop/customers/TransictionComplete.h"
#include "game/workshop/customers/tempbuttn.h"
#include "tests/game/workshop/support/WorkshopSite.h"

namespace workshop {
namespace {

using test::WorkshopSite;
using ItemType = NPCQueInfo::ItemType;

// A shop with one table shelf of four slots at kShelfAt, its four standing points in a line towards
// +Z, counter places at kCounterSpots (one unit apart along +X), the pay volume round the first of
// them and the exit at kExitAt; customers come in at the door.
struct Shop {
  static constexpr engine::Vec3 kShelfAt{0, 0, 0};
  static constexpr engine::Vec3 kDoorAt{0, 0, 8};
  static constexpr engine::Vec3 kExitAt{-8, 0, 8};

  // counterPlaces sizes counterArray and also sets how many counter standing points are made, so
  // the two stay equal. counterAt moves those points and the pay volume together.
  explicit Shop(WorkshopSite& site, int counterPlaces = 4, engine::Vec3 counterAt = {-4, 0, 2}) : s(site) {
    engine::GameObject& floor = s.world.createObject("Floor");
    floor.transform().setPosition({0, 0, 4});
    // Centred on z 4, the floor spans x -12 to 12 and z -8 to 16, which takes in the door, the
    // exit and even the counter that one test puts at (-10, 0, -6).
    floor.addComponent<engine::NavSurface>()->size = {24, 24};

    engine::GameObject& lineObject = s.world.createObject("NPC que");
    // Inactive while it is set up, so the component first becomes active with its arrays already
    // sized. The shelf, the customer and the spawner below are handled the same way.
    lineObject.setActive(false);
    lines = lineObject.addComponent<NPCQueInfo>();
    // Eight slots make two lines of four: GetQueue puts slots 0 to 3 in the first and 4 to 7 in
    // the second.
    lines->tableArray.resize(8);
    lines->counterArray.resize(static_cast<std::size_t>(counterPlaces));
    lineObject.setActive(true);

    engine::GameObject& shelfObject = s.world.createObject("Shelf");
    shelfObject.setActive(false);
    shelfObject.transform().setPosition(kShelfAt);
    shelf = shelfObject.addComponent<ProductStacks>();
    shelf->TableStack = s.addSlots(shelfObject, 4);
    shelfObject.setActive(true);

    standing = &s.world.createObject("Standing");
    // One point for each of the eight table slots, 0.8 apart: the first at z 1.0, the last at 1.0
    // + 0.8 * 7 = 6.6, still short of the door at z 8.
    for (int i = 0; i < 8; ++i)
      s.world.createObject("P", &standing->transform())
          .transform()
          .setPosition({0, 0, 1.0f + 0.8f * static_cast<float>(i)});
    counterSpots = &s.world.createObject("CounterSpots");
    for (int i = 0; i < counterPlaces; ++i)
      s.world.createObject("C", &counterSpots->transform())
          .transform()
          .setPosition(counterAt + engine::Vec3(static_cast<float>(i), 0, 0));
    engine::GameObject& pay = s.addZone("PayPoint", counterAt, {1, 2, 1});
    pay.addComponent<TransictionComplete>();
    pay.setActive(true);
    engine::GameObject& exit = s.addZone("Exit", kExitAt, {1.5f, 2, 1.5f});
    exit.addComponent<EndPoint>();
    exit.setActive(true);

    engine::GameObject& look = s.world.createObject("Look");
    // The template stays inactive throughout. The customers that come in are new children of the
    // spawner, so one template serves any number of them.
    look.setActive(false);
    look.addComponent<engine::NavAgent>()->speed = 3;
    auto* body = look.addComponent<engine::CapsuleCollider>();
    body->isTrigger = true;
    body->center = {0, 0.8f, 0};
    NpcMovement* npc = look.addComponent<NpcMovement>();
    npc->tableWaypoints = &standing->transform();
    npc->counterWayPoint = &counterSpots->transform();
    npc->endPoint = &exit.transform();
    engine::GameObject& display = s.world.createObject("TableDisplay", &look.transform());
    // The display's one unit starts hidden, so a customer comes in with nothing to show.
    s.world.createObject("Unit", &display.transform()).setActive(false);
    npc->tablePrefab = &display;

    engine::GameObject& spawnerObject = s.world.createObject("Spawner");
    spawnerObject.setActive(false);
    spawner = spawnerObject.addComponent<NpcSpawner>();
    spawner->NPCs = {&look};
    // The same shelf is listed twice because table slots 4 to 7 look up the second entry; this way
    // customers in either line are served from the one shelf.
    spawner->tableStacks = {&shelfObject, &shelfObject};
    engine::GameObject& door = s.world.createObject("Door");
    door.transform().setPosition(kDoorAt);
    spawner->spawnerPoint = &door.transform();
    spawner->SpawnTime = 0;
    spawner->check = false;  // each test sends customers in itself
    spawnerObject.setActive(true);
    s.walkAway();
    s.step(1);
  }

  // Switches the spawner on, steps one frame at a time until its child count changes, and switches
  // it off at once, since with SpawnTime 0 a longer step could let in more than one. The newcomer
  // is the last child. The spawner must be below its limit of fifty, or nobody comes within the
  // 600 frames.
  NpcMovement& sendCustomer() {
    spawner->check = true;
    const std::size_t before = spawner->transform().childCount();
    for (int i = 0; i < 600 && spawner->transform().childCount() == before; ++i) s.step(1);
    spawner->check = false;
    NpcMovement* npc = spawner->transform().children().back()->gameObject().getComponent<NpcMovement>();
    // The Ref turns false once the customer is destroyed, whereas the plain reference returned
    // below must not be used after that.
    customers.emplace_back(npc);
    return *npc;
  }
  // Counts every child of the spawner, so filler objects parented to it count as well.
  int waiting() const { return static_cast<int>(spawner->transform().childCount()); }

  WorkshopSite& s;
  NPCQueInfo* lines = nullptr;
  ProductStacks* shelf = nullptr;
  NpcSpawner* spawner = nullptr;
  engine::GameObject* standing = nullptr;
  engine::GameObject* counterSpots = nullptr;
  std::vector<engine::Ref<NpcMovement>> customers;
};

TEST(WorkshopLines, SlotsMapToLinesInPairsAndTablesInFours) {
  WorkshopSite s;
  engine::GameObject& object = s.world.createObject("NPC que");
  NPCQueInfo& q = *object.addComponent<NPCQueInfo>();
  struct Case {
    ItemType kind;
    int slot;
    NPCQueInfo::Line* line;
  };
  // Tables go by slot / 4 and the other kinds by slot / 2: table slot 7 gives 1, the second line,
  // and pipe slot 4 gives 2, the third. A slot below zero or past the last line gives null.
  const Case cases[] = {
      {ItemType::Table, 0, &q.tableAreaQueue1},
      {ItemType::Table, 3, &q.tableAreaQueue1},
      {ItemType::Table, 4, &q.tableAreaQueue2},
      {ItemType::Table, 7, &q.tableAreaQueue2},
      {ItemType::Table, 8, nullptr},
      {ItemType::Cloth, 1, &q.clothAreaQueue1},
      {ItemType::Cloth, 2, &q.clothAreaQueue2},
      {ItemType::Cloth, 4, nullptr},
      {ItemType::Statue, 3, &q.statueAreaQueue2},
      {ItemType::Pipe, 4, &q.pipeAreaQueue3},
      {ItemType::Pipe, 6, nullptr},
      {ItemType::Pipe, -1, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(q.GetQueue(static_cast<int>(c.kind), c.slot), c.line)
        << static_cast<int>(c.kind) << " slot " << c.slot;

  // Cloth slots 0 and 1 share one line, so a and b end up one behind the other.
  q.clothArray.resize(2);
  engine::GameObject& a = s.world.createObject("A");
  engine::GameObject& b = s.world.createObject("B");
  EXPECT_EQ(q.aCloth(a), 0);
  EXPECT_EQ(q.aCloth(b), 1);
  EXPECT_EQ(q.aCloth(b), -1) << "every slot taken";
  EXPECT_TRUE(q.ifSameCustomerOfClothArea(1, a)) << "both stand in line 1, a first";
  EXPECT_FALSE(q.ifSameCustomerOfClothArea(1, b));
  // Frees slot 0 and also takes a out of the shared line, so the same question asked through slot
  // 1 now answers b.
  q.removeCustomerFromClothArea(0, a);
  EXPECT_TRUE(q.ifSameCustomerOfClothArea(1, b));
  EXPECT_FALSE(q.clothArray[0]) << "a's slot is free again";
}

TEST(WorkshopSpawner, SellsTablesUntilAnotherAreaIsUnlockedAndSavesTheUnlock) {
  WorkshopSite s;
  Shop shop(s);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(shop.spawner->GetItemNumber(), static_cast<int>(ItemType::Table));
  EXPECT_TRUE(shop.spawner->IsAreaUnlocked(UnlockedArea::Table));
  EXPECT_FALSE(shop.spawner->IsAreaUnlocked(UnlockedArea::Pipe));
  shop.spawner->UnlockArea(UnlockedArea::Pipe);
  EXPECT_EQ(s.store->getInt("isPipeUnlocked"), 1);
  std::map<int, int> wishes;
  // With two kinds equally likely, 400 draws give 200 pipes on average with a standard deviation
  // of sqrt(400 * 0.5 * 0.5) = 10. The tolerance of 40 is four deviations, so a failure by chance
  // is very rare.
  for (int i = 0; i < 400; ++i) ++wishes[shop.spawner->GetItemNumber()];
  EXPECT_EQ(wishes.size(), 2u);
  EXPECT_NEAR(wishes[static_cast<int>(ItemType::Pipe)], 200, 40) << "about half want pipes";
  // Nothing may be left in items from one draw to the next.
  EXPECT_TRUE(shop.spawner->items.empty());
}

TEST(WorkshopSpawner, ShelvesServeTheirSlots) {
  WorkshopSite s;
  engine::GameObject& object = s.world.createObject("Spawner");
  NpcSpawner& spawner = *object.addComponent<NpcSpawner>();
  std::vector<engine::GameObject*> shelves;
  for (int i = 0; i < 9; ++i) shelves.push_back(&s.world.createObject("Shelf" + std::to_string(i)));
  spawner.tableStacks = {shelves[0], shelves[1]};
  spawner.clothStacks = {shelves[2], shelves[3]};
  spawner.statueStacks = {shelves[4], shelves[5]};
  spawner.pipeStacks = {shelves[6], shelves[7], shelves[8]};
  struct Case {
    ItemType kind;
    int slot;
    engine::GameObject* shelf;
  };
  // The grouping has to match that of NPCQueInfo::GetQueue, or a customer would line up at one
  // shelf and look for goods on another. Pipe slot 5 gives 5 / 2 = 2, the third pipe shelf; statue
  // slot 4 also gives 2, but there are only two statue shelves, hence null.
  const Case cases[] = {
      {ItemType::Table, 3, shelves[0]}, {ItemType::Table, 4, shelves[1]}, {ItemType::Table, 8, nullptr},
      {ItemType::Cloth, 1, shelves[2]}, {ItemType::Cloth, 2, shelves[3]}, {ItemType::Statue, 3, shelves[5]},
      {ItemType::Statue, 4, nullptr},   {ItemType::Pipe, 5, shelves[8]},  {ItemType::Pipe, -1, nullptr}};
  for (const Case& c : cases)
    EXPECT_EQ(spawner.GetProductStack(static_cast<int>(c.kind), c.slot), c.shelf)
        << static_cast<int>(c.kind) << " " << c.slot;
}

TEST(WorkshopSpawner, StartsBeforeThePadsThatAskItForSavedUnlocks) {
  WorkshopSite s;
  s.store->setInt("isClothUnlocked", 1);
  // The pad comes first in the scene, the spawner after it; both start in the same frame.
  engine::GameObject& padObject = s.world.createObject("ClothPad");
  padObject.setActive(false);
  DropMachine& pad = *padObject.addComponent<DropMachine>();
  pad.unlockedArea = UnlockedArea::Cloth;
  // Nothing is paid in this test, so the pad has to open through the saved unlock and not through
  // its price.
  pad.unlocking_cost = 300;
  engine::GameObject& area = s.world.createObject("ClothArea");
  area.setActive(false);
  pad.Envomrent = &area;
  engine::GameObject& spawnerObject = s.world.createObject("Spawner");
  spawnerObject.setActive(false);
  NpcSpawner& spawner = *spawnerObject.addComponent<NpcSpawner>();
  // This spawner has no customers or spawn point set, so it must not try to send anyone.
  spawner.check = false;
  pad.spawner = &spawner;
  // Activating the pad first is the harder order: its question to the spawner must still find the
  // saved unlock already read.
  padObject.setActive(true);
  spawnerObject.setActive(true);
  s.step(1);
  EXPECT_TRUE(pad.isUnlock) << "the area bought last time opens again";
  EXPECT_TRUE(area.activeSelf());
}

TEST(WorkshopSpawner, SendsACustomerEverySpawnTimeUpToFifty) {
  WorkshopSite s;
  Shop shop(s);
  shop.spawner->SpawnTime = 2;
  // The limit is on the spawner's children, so 48 plain objects bring it two short of fifty
  // without any real customers to simulate.
  for (int i = 0; i < 48; ++i) s.world.createObject("Busy", &shop.spawner->transform());
  shop.spawner->check = true;
  // The extra 0.05 s puts each check just past a spawn: the first is due at 2 s and checked at
  // 2.05, the second at 4 s and checked at 4.05.
  s.stepSeconds(2.05);
  EXPECT_EQ(shop.waiting(), 49);
  s.stepSeconds(2.0);
  EXPECT_EQ(shop.waiting(), 50);
  // Long enough for three more spawns if the limit did not hold.
  s.stepSeconds(6.0);
  EXPECT_EQ(shop.waiting(), 50) << "no more while it has fifty";
  s.world.destroy(shop.spawner->transform().child(0)->gameObject());
  s.stepSeconds(2.1);
  EXPECT_EQ(shop.waiting(), 50) << "one gone, one more comes";
  // Counts the 49th, the 50th and the replacement; the fillers and the intervals spent at the
  // limit add nothing.
  EXPECT_EQ(shop.spawner->counter, 3);
}

// Counts the bundles lying in the pile, so it equals the payments made only as long as nobody
// collects them.
int bundlesPaid(const WorkshopSite& s) { return static_cast<int>(s.counter->CashBundels.size()); }

// Counts the customers from sendCustomer that have since been destroyed.
int gone(const Shop& shop) {
  return static_cast<int>(std::count_if(shop.customers.begin(), shop.customers.end(),
                                        [](const engine::Ref<NpcMovement>& c) { return !c; }));
}

TEST(WorkshopCustomers, ThreeProductsStockedBeforeAnyoneCameSellToThreeCustomersInTurn) {
  WorkshopSite s;
  Shop shop(s);
  for (int i = 0; i < 3; ++i) shop.shelf->addToStack();
  s.stepSeconds(1.0);
  ASSERT_EQ(shop.shelf->totalItems, 3);
  for (int i = 0; i < 3; ++i) shop.sendCustomer();
  // At speed 3 the way from the door to the first standing point (7 units), the counter (about
  // 4.1) and the exit (about 7.2) takes some 6 s, which leaves ample time for three customers
  // taking turns.
  s.stepSeconds(40.0);
  for (const auto& customer : shop.customers) EXPECT_FALSE(customer) << "each took one, paid and left";
  EXPECT_EQ(bundlesPaid(s), 3);
  // The two counts and the slots on show are separate records of the same stock and must all reach
  // zero.
  EXPECT_EQ(shop.shelf->CurrentNumberOfitems, 0);
  EXPECT_EQ(shop.shelf->totalItems, 0);
  EXPECT_EQ(shownSlots(shop.shelf->TableStack), 0);
  EXPECT_TRUE(shop.lines->tableAreaQueue1.empty());
  EXPECT_TRUE(shop.lines->CounterAreaQueue.empty());
}

TEST(WorkshopCustomers, TheSecondInLineWaitsUntilTheFirstHasLeftIt) {
  WorkshopSite s;
  Shop shop(s);
  NpcMovement& first = shop.sendCustomer();
  NpcMovement& second = shop.sendCustomer();
  // The walk from the door takes under 3 s, so both stand at the empty shelf before any stock
  // arrives.
  s.stepSeconds(5.0);
  EXPECT_EQ(first.tableAreaStadingPosition, 0);
  EXPECT_EQ(second.tableAreaStadingPosition, 1);
  shop.shelf->addToStack();
  shop.shelf->addToStack();
  // Short enough to fall within the second that the first customer stays in line after its take,
  // so the second must still be empty-handed. The next step goes past that second.
  s.stepSeconds(0.6);
  EXPECT_EQ(first.tableCount, 1);
  EXPECT_EQ(second.tableCount, 0) << "one product each, and the second is not first in line yet";
  EXPECT_EQ(shop.shelf->totalItems, 1) << "the other product stays sellable";
  s.stepSeconds(1.0);
  EXPECT_EQ(second.tableCount, 1) << "the first left the line a second after its take";
}

TEST(WorkshopCustomers, AFullCounterKeepsTheCustomerAtItsShelfUntilAPlaceFrees) {
  WorkshopSite s;
  Shop shop(s, 1);
  for (int i = 0; i < 2; ++i) shop.shelf->addToStack();
  s.stepSeconds(1.0);
  NpcMovement& first = shop.sendCustomer();
  // A head start, so that the first customer is the one to get the only counter place.
  s.stepSeconds(2.0);
  NpcMovement& second = shop.sendCustomer();
  s.stepSeconds(5.0);
  EXPECT_EQ(first.counterAreaStadingPosition, 0);
  EXPECT_EQ(second.tableCount, 1);
  EXPECT_EQ(second.counterAreaStadingPosition, -1) << "no place at the counter: it waits";
  // The first two standing points are 0 and 0.8 from this spot and the counter is about 4.1 away,
  // so 1.5 tells waiting at the shelf from having gone to pay.
  EXPECT_LT(glm::distance(second.transform().position(), shop.standing->transform().child(0)->position()),
            1.5f);
  s.stepSeconds(40.0);
  EXPECT_EQ(gone(shop), 2) << "both paid and left";
  EXPECT_EQ(bundlesPaid(s), 2);
}

TEST(WorkshopCustomers, ACustomerReachingTheCounterLatePaysOnce) {
  WorkshopSite s;
  // The counter is far: the customer is ready to pay long before it walks into the pay volume.
  Shop shop(s, 4, {-10, 0, -6});
  shop.shelf->addToStack();
  s.stepSeconds(1.0);
  NpcMovement& customer = shop.sendCustomer();
  // The customer is destroyed at the exit, so everything after this goes through the Ref. The
  // frame caps on the loops make a stuck customer fail the test instead of hanging it.
  engine::Ref<NpcMovement> watched(&customer);
  for (int i = 0; i < 3000 && watched && !watched->orderComplete; ++i) s.step(1);
  ASSERT_TRUE(watched);
  for (int i = 0; i < 3000 && watched && !watched->hasPaid(); ++i) s.step(1);
  // Covers the walk out, about 14 units or 5 s, with time to spare for any second payment to show
  // up in the pile.
  s.stepSeconds(30.0);
  EXPECT_FALSE(watched);
  EXPECT_EQ(bundlesPaid(s), 1) << "one product, one bundle";
}

TEST(WorkshopCustomers, TheExitRemovesCustomersOnly) {
  WorkshopSite s;
  Shop shop(s);
  engine::GameObject& bundle =
      s.world.instantiate(*s.cashTemplate, Shop::kExitAt, engine::identityRotation());
  engine::Ref<engine::GameObject> thrown(&bundle);
  s.placePlayer(Shop::kExitAt);
  NpcMovement& customer = shop.sendCustomer();
  // Put straight into the exit volume without a product or a payment, so its removal depends on
  // nothing but being there. The player and the bundle are at the same spot and must survive.
  customer.transform().setPosition(Shop::kExitAt);
  engine::Ref<NpcMovement> walker(&customer);
  s.stepSeconds(0.2);
  EXPECT_FALSE(walker);
  EXPECT_TRUE(s.playerObject->activeInHierarchy());
  EXPECT_FALSE(s.playerObject->destroyRequested());
  EXPECT_TRUE(thrown);
}

TEST(WorkshopCustomerHand, ItemsFlyOntoThePileOneUnitAboveTheOtherOnce) {
  WorkshopSite s;
  engine::GameObject& object = s.world.createObject("Hands");
  CustomerHand& hands = *object.addComponent<CustomerHand>();
  hands.iteamHolder = &s.world.createObject("Holder", &object.transform()).transform();
  hands.iteamHolder->setPosition({0, 1, 0});
  engine::GameObject& a = s.world.createObject("A");
  a.transform().setPosition({3, 0, 0});
  engine::GameObject& b = s.world.createObject("B");
  b.transform().setPosition({-3, 0, 0});
  hands.AddItem(a.transform());
  hands.AddItem(b.transform());
  // Added again while its flight is still under way; a second entry would claim a third place on
  // the pile.
  hands.AddItem(a.transform());
  EXPECT_EQ(hands.currentObejcts.size(), 2u) << "an item already held is not added again";
  // Time for both flights to end: a at the holder's height of 1, b one unit above it.
  s.stepSeconds(0.5);
  EXPECT_LT(glm::distance(a.transform().position(), engine::Vec3(0, 1, 0)), 1e-4f);
  EXPECT_LT(glm::distance(b.transform().position(), engine::Vec3(0, 2, 0)), 1e-4f);
}

TEST(WorkshopTestButton, EachClickLinesUpTheNextCustomerAtTheTableShelf) {
  WorkshopSite s;
  Shop shop(s);
  engine::GameObject& buttonObject = s.world.createObject("Button");
  buttonObject.setActive(false);
  engine::UiButton& button = *buttonObject.addComponent<engine::UiButton>();
  tempbuttn& test = *buttonObject.addComponent<tempbuttn>();
  engine::GameObject& first = s.world.createObject("First");
  engine::GameObject& second = s.world.createObject("Second");
  // Plain objects that the spawner knows nothing of: they get into line through the clicks alone.
  // The Shop is here for its NPCQueInfo.
  test.npcs = {&first, &second};
  buttonObject.setActive(true);
  s.step(1);
  EXPECT_FALSE(first.activeSelf()) << "hidden until their click";
  button.onPointerClick(engine::PointerEventData{});
  button.onPointerClick(engine::PointerEventData{});
  button.onPointerClick(engine::PointerEventData{});
  EXPECT_TRUE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  EXPECT_TRUE(shop.lines->ifSameCustomerOfTableArea(0, first)) << "slots 0 and 1 share the first line";
  EXPECT_EQ(shop.lines->tableAreaQueue1.size(), 2u);
  EXPECT_EQ(test.i, 2) << "a click past the last customer does nothing";
}

}  // namespace
}  // namespace workshop
