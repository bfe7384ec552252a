/*
 * Builds a small shop in code for the customer and counter tests and offers helpers to put it into
 * a wanted state and look at it. The constructor creates the objects and links shop data, shelf,
 * spawner, counter and note stream to each other and to the site's manager. It steps no frame, so
 * a test can still change settings before the first one. The helpers then fill the shelf, place a
 * customer at the counter, list customers and notes, or step frames until a condition holds.
 */
#include "tests/game/customers/CustomerSite.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/view/MeshLook.h"
#include "engine/view/WorldLabel.h"
#include "game/rooms/CashOnSpend.h"
#include "game/sales/CashMove.h"

namespace Generic::test {

namespace {
// The position is local to the parent. For points made without a parent it is therefore the world
// position, which is how the site's position constants are used.
engine::Transform& point(engine::World& world, const std::string& name, engine::Vec3 at,
                         engine::Transform* parent = nullptr) {
  engine::GameObject& object = world.createObject(name, parent);
  object.transform().setLocalPosition(at);
  return object.transform();
}

// Returns the label component, not its object, so it can be assigned straight to the customer's
// text fields.
engine::WorldLabel* label(engine::World& world, const std::string& name, engine::Transform& parent) {
  return world.createObject(name, &parent).addComponent<engine::WorldLabel>();
}

// The customer: an agent, a look to wear, the wish bubble with its labels, the money sign, the two
// faces and a chair and a box for its hands.
Customer_Controller& makeCustomerTemplate(engine::World& world) {
  // The look is a template of its own and not a child of the customer, which only lists it as
  // something to wear.
  engine::GameObject& look = world.createTemplate("Look");
  world.createObject("Body", &look.transform()).addComponent<engine::MeshLook>();

  engine::GameObject& root = world.createTemplate("Customer");
  auto* agent = root.addComponent<engine::NavAgent>();
  // Sets the pace that the time limits in the tests rest on. From a spawn point to the shelf it is
  // sqrt(4^2 + 5.2^2), about 6.6 units, so the walk takes roughly 1.6 s plus the time to speed up
  // and slow down.
  agent->speed = 4;
  agent->acceleration = 20;
  auto& customer = *root.addComponent<Customer_Controller>();
  customer.agent = agent;
  customer.customerPrefabsList = {&look};
  engine::Transform& bubble = point(world, "Bubble", {0, 2.5f, 0}, &root.transform());
  customer.canvasObject = &bubble.gameObject();
  customer.itemImage = label(world, "Picture", bubble);
  customer.currentTextCount = label(world, "Count", bubble);
  customer.totalTextCount = label(world, "Total", bubble);
  customer.currencyObject = &point(world, "Money", {0, 2.5f, 0}, &root.transform()).gameObject();
  customer.SadEmoji = &point(world, "Sad", {0, 2.5f, 0}, &root.transform()).gameObject();
  customer.HappyEmoji = &point(world, "Happy", {0, 2.5f, 0}, &root.transform()).gameObject();
  engine::Transform& hands = point(world, "Hands", {0, 1, 0.4f}, &root.transform());
  // The order matters: tests reach the chair as entry 0.
  for (Holding_item kind : {Holding_item::furniture_chair, Holding_item::Box}) {
    engine::GameObject& shown = world.createObject(std::string(enumName(kind)), &hands);
    // Hands start out empty. A kind is shown by switching its object on, which is what
    // showsInHands looks at.
    shown.setActive(false);
    customer.current_itemholding_stat.holdingItemDetails.push_back({kind, &shown});
  }
  return customer;
}
}  // namespace

CustomerSite::CustomerSite() {
  engine::World& world = site.world;
  // Puts the player away from the zone and the pile first, so no serving or collecting begins by
  // itself.
  site.placePlayer(kAway);
  world.createObject("Floor").addComponent<engine::NavSurface>()->size = {40, 40};

  data = site.managerObject->addComponent<GameData>();
  site.manager->data_holder = data;
  data->CounterPosition = &point(world, "CounterPosition", kCounterPositionAt);
  data->exitPosition = &point(world, "ExitPosition", kExitAt);
  Customer_data chair;
  chair.itemType = Holding_item::furniture_chair;
  chair.itemCost = IdleCurrency(kChairCost);
  chair.itemRange = {1, 3};
  chair.image = "chair";
  chair.destinationPoints = {&point(world, "ChairStand", kStandAt)};
  // The list gets its own copy of the local variable. Later changes, such as unlocking the chair,
  // have to go through chairs().
  data->CustomerDatas = {chair};

  engine::Transform& shelfObject = point(world, "ChairShelf", kShelfAt);
  shelf = shelfObject.gameObject().addComponent<StoreSectionArea>();
  shelf->itemType = Holding_item::furniture_chair;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& slot = world.createObject("Slot" + std::to_string(i), &shelfObject);
    // Slots start switched off, so the shelf is empty until stock() fills it.
    slot.setActive(false);
    shelf->items.emplace_back(&slot);
  }
  data->storeSectionAreas = {shelf};

  customerTemplate = &makeCustomerTemplate(world);
  engine::GameObject& spawnerObject = world.createObject("Customers");
  spawner = spawnerObject.addComponent<CustomerLogic>();
  spawner->customer_prefab = customerTemplate;
  for (engine::Vec3 at : kSpawnAt) spawner->customer_spawn_points.emplace_back(&point(world, "Spawn", at));
  // With a wait of 2 s before each customer, three of them are there after about 6 s. Tests that
  // need fewer lower the bound before the spawner starts.
  spawner->maximumActiveCustomer = 3;
  spawner->customerSpawnInterval = 2;
  site.manager->customer_Logic = spawner;

  engine::GameObject& counterObject = world.createObject("Counter");
  // The box spot and the hint are children of this object, so their offsets add to it: the box
  // spot ends up at (0, 1.1, -1).
  counterObject.transform().setPosition({0, 0.5f, -1});
  counter = counterObject.addComponent<CashCounterController>();
  zone = &site.addTriggerBox("QueueZone", kZoneAt, {2, 0.4f, 1});
  counter->queueHandler = zone->addComponent<CustomerQueuHandler>();
  // The name is part of the tests' contract: they find the boxes at the counter as
  // "PackBox(Clone)".
  engine::GameObject& box = world.createTemplate("PackBox");
  box.addComponent<engine::Animator>()->setController("Box");
  counter->boxPrefab = &box;
  counter->boxPosition = &point(world, "BoxSpot", {0, 0.6f, 0}, &counterObject.transform());
  // The pile's bases stand under an object at the origin: their local positions are world positions.
  engine::Transform& pile = point(world, "Pile", {0, 0, 0});
  // Gives bases at x = 4, 4.3 and 4.6, each at height 1.
  for (int i = 0; i < 3; ++i)
    bases[i] = &point(world, "Base" + std::to_string(i), kPileAt + engine::Vec3(0.3f * i, 1, 0), &pile);
  counter->baseCahPosList = {bases[0], bases[1], bases[2]};
  // Notes become children of this object. It is at the origin, so it adds no offset to them, and
  // pileNotes searches it.
  counter->cashHolder = &point(world, "Notes", {0, 0, 0});
  counter->cash_Pos = &point(world, "PileCentre", kPileAt);
  engine::GameObject& note = world.createTemplate("Note");
  // pileNotes recognises a note by this component and reads from it whether the note is moving.
  note.addComponent<CashMove>();
  counter->cash_obj = &note;
  counter->y_offset = kLayer;
  counter->player = site.playerObject;
  // Kept in the site as well as in the counter, so tests can check whether the hint is showing.
  hint = &point(world, "CounterHint", {0, 2, 0}, &counterObject.transform()).gameObject();
  counter->tutorialObj = hint;
  site.manager->cashCounter = counter;

  // The stream's notes come from this separate template, so they are not mistaken for notes of the
  // pile.
  engine::GameObject& bill = world.createTemplate("Bill");
  bill.addComponent<CashOnSpend>();
  stream = world.createObject("NoteStream").addComponent<CustomerObjectPoolingScript>();
  stream->objectToPool = &bill;
  stream->amountToPool = 4;
  stream->start_pos = &point(world, "StreamStart", {0, 1.5f, -2.5f}).gameObject();
  stream->mid_point = &point(world, "StreamMid", {0, 3, -1.5f}).gameObject();
  stream->last_point = &point(world, "StreamEnd", {0, 1, -1}).gameObject();
}

// Sets the shelf's count and its visible slots together, since the two must agree. Slots fill from
// the front: stock(2) switches on slots 0 and 1 and switches off 2 and 3. Keep `count` between 0
// and 4, as the number is passed on as it is.
void CustomerSite::stock(int count) {
  shelf->CurrentActiveItemCount(count);
  for (std::size_t i = 0; i < shelf->items.size(); ++i)
    shelf->items[i]->setActive(static_cast<int>(i) < count);
}

std::vector<Customer_Controller*> CustomerSite::customers() {
  std::vector<Customer_Controller*> found;
  // Customers put away between visits are out of the shop.
  for (engine::Transform* child : spawner->transform().children())
    if (auto* customer = child->gameObject().getComponent<Customer_Controller>();
        customer && child->gameObject().activeSelf())
      found.push_back(customer);
  return found;
}

// Skips the spawner, the walk and the shelf, and sets by hand the state of a customer that has
// just arrived with its chair. The spawner's own count of customers is left unchanged.
Customer_Controller& CustomerSite::queueCustomer(int cost) {
  engine::GameObject& copy = site.world.instantiate(customerTemplate->gameObject(), &spawner->transform());
  copy.transform().setPosition(kCounterPositionAt);
  // Without this the agent could move the customer away from the counter position.
  copy.getComponent<engine::NavAgent>()->setEnabled(false);
  auto& customer = *copy.getComponent<Customer_Controller>();
  customer.itemToBuy = Holding_item::furniture_chair;
  customer.customer_Cash = IdleCurrency(cost);
  customer.anim_currentState = Player_stat::holding;
  customer.current_itemholding_stat.SetHoldingItem(Holding_item::furniture_chair);
  customer.currentPos = kCounterPositionAt;
  customer.currentStatus = CustomerStatus::WaitingForItem;
  // Must come last. If somebody is serving, the counter may begin with this customer inside the
  // call and read its cash and goods right away.
  counter->CustomerReached(customer);
  return customer;
}

// Notes flying to the player are still children of the holder, so they are told apart by
// EnableMove. The result follows the holder's child order, which the layer test relies on.
std::vector<engine::GameObject*> CustomerSite::pileNotes() {
  std::vector<engine::GameObject*> notes;
  for (engine::Transform* child : counter->cashHolder->children())
    if (auto* note = child->gameObject().getComponent<CashMove>(); note && !note->EnableMove)
      notes.push_back(&child->gameObject());
  return notes;
}

// Also false when the kind has no entry or its object has been destroyed.
bool CustomerSite::showsInHands(Customer_Controller& customer, Holding_item kind) {
  for (HoldingItemDetails& entry : customer.current_itemholding_stat.holdingItemDetails)
    if (entry.itemType == kind) return entry.itemObject && entry.itemObject->activeSelf();
  return false;
}

// The condition is tested before the first step, so one that already holds costs no time. It is
// also tested after the last step, before the limit is looked at, so success in the final frame
// counts.
bool CustomerSite::runUntil(const std::function<bool()>& done, double seconds) {
  const double end = now() + seconds;
  while (!done()) {
    if (now() >= end) return false;
    site.step();
  }
  return true;
}

}  // namespace Generic::test
