/*
 * Plays one customer's visit as a set of flags and timed routines around a per-frame update. The
 * spawner sets the wish and calls Init first; the first update then reserves a shelf slot, and
 * later updates poll the shelf until this customer heads its line and its order is filled. From
 * there routines run side by side on their own delays, moving the customer from the shelf line to
 * the counter. They hand work back to update through canTransaction, tableCanMove and boxCanMove,
 * so payment and the two box animations start from update, while CashGenration times the steps and
 * finally sends the customer to the end point.
 */
#include "game/workshop/customers/NpcMovement.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/workshop/WorkshopMath.h"
#include "game/workshop/containers/ProductStacks.h"
#include "game/workshop/customers/NPCQueInfo.h"
#include "game/workshop/customers/NpcSpawner.h"
#include "game/workshop/money/CashCounter.h"

namespace workshop {

namespace {
using ItemType = NPCQueInfo::ItemType;
constexpr float kHandsHeight = 1.8f;
// Waits of CashGenration, in seconds. For one product the box appears at 0.75 + 0.3 = 1.05, starts
// closing at 1.55, moves to the hands from 3.55, and the customer leaves at 5.55.
constexpr double kPayStart = 0.75;
constexpr double kBundlePause = 0.3;
constexpr double kBoxFill = 0.5;
constexpr double kBoxClose = 2.0;
constexpr double kBoxCarry = 2.0;

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->setActive(shown);
}
}  // namespace

void NpcMovement::awake() {
  if (!agent) agent = gameObject().getComponent<engine::NavAgent>();
  if (!anim) anim = gameObject().getComponent<engine::Animator>();
}

// Must run before Init, which picks the product from DemandItem. The four flags repeat the same
// choice, and the slot, way point and line methods branch on them instead of on DemandItem.
void NpcMovement::SetItemDemandGenerator(int item) {
  DemandItem = item;
  const auto kind = static_cast<ItemType>(item);
  show(tableIcon, kind == ItemType::Table);
  show(clothIcon, kind == ItemType::Cloth);
  show(pipeIcon, kind == ItemType::Pipe);
  show(statueIcon, kind == ItemType::Statue);
  show(payIcon, false);
  table = kind == ItemType::Table;
  cloth = kind == ItemType::Cloth;
  pipe = kind == ItemType::Pipe;
  staue = kind == ItemType::Statue;
}

void NpcMovement::Init(NpcSpawner& sp2) {
  spawner = &sp2;
  switch (static_cast<ItemType>(DemandItem)) {
    case ItemType::Statue:
      required_Product = statuePrefab;
      break;
    case ItemType::Cloth:
      required_Product = clothPrefab;
      break;
    case ItemType::Pipe:
      required_Product = pipePrefab;
      break;
    default:
      // Table shares this branch with numbers outside the enum, so a product is chosen for
      // whatever DemandItem holds.
      required_Product = tablePrefab;
      break;
  }
  tableCount = 0;
  updateCount();
  // Without this object customerInfo stays null, no slot can be reserved, and CheckForWaypoints
  // then removes the customer.
  engine::GameObject* line = world().find("NPC que");
  customerInfo = line ? line->getComponent<NPCQueInfo>() : nullptr;
  cashCounter = world().findObjectOfType<money::CashCounter>();
}

void NpcMovement::updateCount() {
  if (engine::WorldLabel* label = textcount.get())
    label->text = std::to_string(tableCount) + "/" + std::to_string(tables);
}

engine::Transform* NpcMovement::wayPointsOfKind() const {
  if (table) return tableWaypoints.get();
  if (cloth) return clothWayPoint.get();
  if (pipe) return pipeWaypoint.get();
  return stauteWayPoint.get();
}

// Reserves a slot only while walkPointSet is false, so a repeated call on the way just sends the
// agent to the same point again.
void NpcMovement::WalkToPosition() {
  if (!walkPointSet) {
    CheckForWaypoints();
    walkPointSet = true;
  }
  // A failed reservation requests the destruction of this object but the code runs on, so the walk
  // has to be stopped here. The negative slot also covers the early return for negative tables.
  if (gameObject().destroyRequested() || tableAreaStadingPosition < 0) return;
  if (engine::NavAgent* walker = agent.get()) walker->setDestination(walkPoint);
  aiLookAtDestination = itemLookAt;
  animParameter = "speed";
  // Within one unit of the point the flag is cleared, and a further call would reserve afresh. The
  // update makes its call once, because it clears CanGoToShoppingArea right after it.
  if (glm::distance(transform().position(), walkPoint) <= kArrived) walkPointSet = false;
}

// Reserving also enters the customer into the line of that slot, so this settles both where it
// stands and when its turn comes.
void NpcMovement::CheckForWaypoints() {
  if (tables < 0) return;
  NPCQueInfo* lines = customerInfo.get();
  int slot = -1;
  if (lines) {
    if (table)
      slot = lines->atable(gameObject());
    else if (cloth)
      slot = lines->aCloth(gameObject());
    else if (pipe)
      slot = lines->aPipe(gameObject());
    else
      slot = lines->aStatue(gameObject());
  }
  tableAreaStadingPosition = slot;
  if (slot < 0) {
    // Every place of its kind is taken: this customer goes home at once.
    world().destroy(gameObject());
    return;
  }
  const engine::Transform* points = wayPointsOfKind();
  // The slot number doubles as the child index: slot 5 is the sixth child of the kind's way
  // points, so their order in the scene has to follow the slots. If that child is missing, the
  // customer stays where it is.
  const engine::Transform* point = points ? points->child(static_cast<std::size_t>(slot)) : nullptr;
  walkPoint = point ? point->position() : transform().position();
  engine::Log::info("called set destination");
  GetProductStack();
}

// Needs the slot already reserved, since kind and slot together select the shelf. With no shelf
// found, ProductStack is null and takeFromShelf does nothing.
void NpcMovement::GetProductStack() {
  NpcSpawner* source = spawner.get();
  ProductStack = source ? source->GetProductStack(DemandItem, tableAreaStadingPosition) : nullptr;
  engine::GameObject* shelf = ProductStack.get();
  if (!shelf) return;
  std::vector<engine::Transform*> all;
  shelf->getComponentsInChildren<engine::Transform>(all, true);
  // The loop does not stop at a match, so with several tagged children the last one becomes the
  // look-at point.
  for (engine::Transform* t : all)
    if (t->gameObject().compareTag("LookAt")) itemLookAt = t;
}

bool NpcMovement::ifSameCustomerArea() {
  NPCQueInfo* lines = customerInfo.get();
  if (!lines) return false;
  const int p = tableAreaStadingPosition;
  if (table) return lines->ifSameCustomerOfTableArea(p, gameObject());
  if (cloth) return lines->ifSameCustomerOfClothArea(p, gameObject());
  if (pipe) return lines->ifSameCustomerOfPipeArea(p, gameObject());
  return lines->ifSameCustomerOfStatueArea(p, gameObject());
}

// Leaving takes out whoever is first in the line, so it may be called only while this customer is
// first. That holds here: takeFromShelf checked it, and those behind cannot take from the shelf
// until this one has left.
void NpcMovement::leaveShelfLine() {
  NPCQueInfo* lines = customerInfo.get();
  if (!lines) return;
  const int p = tableAreaStadingPosition;
  if (table)
    lines->removeCustomerFromTableArea(p, gameObject());
  else if (cloth)
    lines->removeCustomerFromClothArea(p, gameObject());
  else if (pipe)
    lines->removeCustomerFromPipeArea(p, gameObject());
  else
    lines->removeCustomerFromStatueArea(p, gameObject());
}

// Passing false hides just the pay icon; the wish icon hidden earlier is not brought back.
void NpcMovement::canPay(bool a) {
  if (a) {
    show(tableIcon, false);
    show(clothIcon, false);
    show(pipeIcon, false);
    show(statueIcon, false);
  }
  show(payIcon, a);
}

void NpcMovement::SetAgentPriority(int val) {
  if (engine::NavAgent* walker = agent.get()) walker->setAvoidancePriority(val);
}

// Marks the new point as set, so that the next WalkToPosition walks to it instead of reserving a
// second slot.
void NpcMovement::searchWalkPointRange() {
  CheckForWaypoints();
  walkPointSet = true;
}

void NpcMovement::update() {
  if (gameObject().destroyRequested()) return;
  const float dt = static_cast<float>(world().time().deltaTime());
  takeFromShelf();
  moveBoxIntoHands(dt);
  moveProductIntoBox(dt);
  if (canTransaction) {
    if (engine::Animator* animator = anim.get()) animator->setTrigger("idle");
    // One payment per visit, however often the counter's volume reports the customer.
    if (!paid_) {
      // Set before the routine starts, because canTransaction can be raised again while the
      // payment is still running.
      paid_ = true;
      startRoutine(CashGenration(tableCount));
    }
    canTransaction = false;
  }
  if (CanGoToShoppingArea) {
    WalkToPosition();
    CanGoToShoppingArea = false;
  }
  animate(dt);
}

// Takes what the shelf can give up to the wish. With tables at 3, one already held and 5 on the
// shelf, min(5, 2) = 2 are taken: tableCount becomes 3, the shelf keeps 3, and units 1 and 2 are
// shown. On an emptier shelf the rest is taken in later frames.
void NpcMovement::takeFromShelf() {
  engine::GameObject* shelfObject = ProductStack.get();
  ProductStacks* shelf = shelfObject ? shelfObject->getComponent<ProductStacks>() : nullptr;
  if (!shelf || shelf->totalItems <= 0 || !ifSameCustomerArea()) return;
  if (tableCount < tables) {
    const int taken = std::min(shelf->totalItems, tables - tableCount);
    const int before = tableCount;
    tableCount += taken;
    updateCount();
    for (int i = 0; i < taken; ++i) shelf->takeHighest();
    shelf->totalItems -= taken;
    startRoutine(showTaken(before, tableCount, before == 0));
  }
  // Reached in the same call as the take, so a customer that has just emptied the shelf still
  // moves on, although later calls return early at zero stock. The headingToCounter_ flag is
  // needed because the customer stays first in the shelf line for another second, and without it
  // every frame would start the routines again.
  if (!CanGoNext || tableCount != tables || headingToCounter_) return;
  headingToCounter_ = true;
  startRoutine(walkToCounter());
  startRoutine(leaveShelfLater());
  // Joins the counter line at once, while walkToCounter asks for a standing slot only 1.5 seconds
  // later; acounter does not enter the line itself.
  if (NPCQueInfo* lines = customerInfo.get()) lines->addCustumerToCounterArea(gameObject());
  startRoutine(faceCounterLater());
  startRoutine(getReadyToPay());
}

// Shows the units from first up to but not including last, where unit i is child i of the
// displayed product. The range (1, 3) therefore turns on children 1 and 2 and leaves child 0 as an
// earlier take set it.
engine::Routine NpcMovement::showTaken(int first, int last, bool firstUnit) {
  if (firstUnit)
    if (engine::Animator* animator = anim.get()) animator->setTrigger("pickup");
  co_await engine::WaitForSeconds{0.5};
  engine::GameObject* display = required_Product.get();
  if (!display) co_return;
  for (int i = first; i < last; ++i)
    if (engine::Transform* unit = display->transform().child(static_cast<std::size_t>(i)))
      unit->gameObject().setActive(true);
}

engine::Routine NpcMovement::walkToCounter() {
  co_await engine::WaitForSeconds{1.5};
  int slot = -1;
  // A full counter: wait at the shelf spot and ask again; never walk to a slot that does not exist.
  while (true) {
    // Looked up again on each pass, because the reference may have become empty during the wait.
    NPCQueInfo* lines = customerInfo.get();
    if (!lines) co_return;
    slot = lines->acounter(gameObject());
    if (slot >= 0) break;
    co_await engine::WaitForSeconds{kCounterRetry};
  }
  // getReadyToPay waits for this value to turn non-negative, so it is stored even when the slot
  // has no way point to walk to.
  counterAreaStadingPosition = slot;
  const engine::Transform* points = counterWayPoint.get();
  const engine::Transform* point = points ? points->child(static_cast<std::size_t>(slot)) : nullptr;
  if (engine::NavAgent* walker = agent.get(); walker && point) walker->setDestination(point->position());
}

engine::Routine NpcMovement::leaveShelfLater() {
  // Shorter than the 1.5 seconds before walkToCounter first asks for a slot, so the shelf passes
  // to the next in line even if this customer then has to wait for the counter.
  co_await engine::WaitForSeconds{1.0};
  leaveShelfLine();
}

engine::Routine NpcMovement::faceCounterLater() {
  co_await engine::WaitForSeconds{2.0};
  aiLookAtDestination = counterWayPoint;
}

// Payment is released 4.1 seconds after the order is filled at the earliest. The wait on the
// counter slot holds it back longer when the counter is full.
engine::Routine NpcMovement::getReadyToPay() {
  co_await engine::WaitForSeconds{0.1};
  animParameter = "carryWalk";
  canPay(true);
  co_await engine::WaitForSeconds{4.0};
  NpcMovement* self = this;
  co_await engine::WaitUntil{[self] { return self->counterAreaStadingPosition >= 0; }};
  CanGoNext = false;
  canTransaction = true;
  orderComplete = true;
}

engine::Routine NpcMovement::CashGenration(int x) {
  co_await engine::WaitForSeconds{kPayStart};
  for (int i = 0; i < x; ++i) {
    co_await engine::WaitForSeconds{kBundlePause};
    if (money::CashCounter* counter = cashCounter.get())
      counter->genrateCash(transform().position() + engine::Vec3(0, kHandsHeight, 0));
  }
  // With no template or no box point, tempGamobject stays empty. The two move methods then switch
  // their flags off, and the routine still runs to its end, so the customer leaves without a box.
  engine::GameObject* boxTemplate = box.get();
  engine::Transform* boxPoint = boxGenrationPoint.get();
  if (boxTemplate && boxPoint) {
    engine::GameObject& made = world().instantiate(*boxTemplate, boxPoint);
    made.transform().setLocalScale({0.5f, 0.5f, 0.75f});
    made.setActive(true);
    tempGamobject = &made;
  }
  if (engine::GameObject* product = required_Product.get()) productStart_ = product->transform().position();
  // From here moveProductIntoBox works in update while this routine waits; boxCanMove below starts
  // moveBoxIntoHands the same way.
  tableCanMove = true;
  co_await engine::WaitForSeconds{kBoxFill};
  if (engine::GameObject* made = tempGamobject.get())
    if (engine::Animator* boxAnim = made->getComponent<engine::Animator>()) boxAnim->setTrigger("close_box");
  co_await engine::WaitForSeconds{kBoxClose};
  boxCanMove = true;
  if (engine::Animator* animator = anim.get()) animator->setTrigger("carrying");
  co_await engine::WaitForSeconds{kBoxCarry};
  // Until now the box was placed in world space frame by frame. As a child of the holder at zero
  // offset it travels with the customer.
  if (engine::GameObject* made = tempGamobject.get(); made && objectHolder) {
    made->transform().setParent(objectHolder.get(), false);
    made->transform().setLocalPosition(engine::Vec3(0.0f));
  }
  if (engine::WorldLabel* label = textcount.get())
    if (engine::Transform* bubble = label->transform().parent()) bubble->gameObject().setActive(false);
  if (engine::NavAgent* walker = agent.get(); walker && endPoint)
    walker->setDestination(endPoint->position());
  // Comes last, so the customer stays registered at the counter until it has been sent to the end
  // point.
  if (NPCQueInfo* lines = customerInfo.get()) lines->removeCustomerFromCounterArea(gameObject());
}

// Both end points are read anew each frame, so the box follows a moving hand. At the default
// duration and speed of 1 it travels for about 0.9 seconds and then snaps to the holder; a
// duration of zero or less finishes in the first frame.
void NpcMovement::moveBoxIntoHands(float dt) {
  if (!boxCanMove) return;
  engine::GameObject* made = tempGamobject.get();
  if (!made || !boxGenrationPoint || !objectHolder) {
    boxCanMove = false;
    return;
  }
  timeElapesed += dt * speed;
  percentageTime = timeDuraion > 0 ? timeElapesed / timeDuraion : 1.0f;
  made->transform().setPosition(
      slerpPoints(boxGenrationPoint->position(), objectHolder->position(), percentageTime));
  if (percentageTime > 0.9f) {
    made->transform().setPosition(objectHolder->position());
    boxCanMove = false;
    timeElapesed = 0;
  }
}

void NpcMovement::moveProductIntoBox(float dt) {
  if (!tableCanMove) return;
  engine::GameObject* product = required_Product.get();
  engine::GameObject* made = tempGamobject.get();
  if (!product || !made) {
    tableCanMove = false;
    return;
  }
  timeElapesed1 += dt * speed;
  percentageTime1 = timeDuraion > 0 ? timeElapesed1 / timeDuraion : 1.0f;
  const float t = std::clamp(percentageTime1, 0.0f, 1.0f);
  engine::Transform& at = product->transform();
  // The fraction applies to what is left, not to the starting values, so the motion compounds.
  // With steps of 0.1 the scale goes 0.9, then 0.9 * 0.8 = 0.72, then 0.72 * 0.7 = 0.504, and the
  // product is nearly gone well before the 0.9 cut-off.
  at.setPosition(at.position() + (made->transform().position() - at.position()) * t);
  at.setLocalScale(at.localScale() * (1.0f - t));
  if (percentageTime1 > 0.9f) {
    product->setActive(false);
    tableCanMove = false;
    timeElapesed1 = 0;
  }
}

// The same walking value feeds whichever parameter animParameter names: "speed" at first,
// "carryWalk" once getReadyToPay has switched it. The customer turns to its target only when
// standing, so that it does not twist away from its path while walking.
void NpcMovement::animate(float dt) {
  engine::Animator* animator = anim.get();
  engine::NavAgent* walker = agent.get();
  const bool walking = walker && glm::length(walker->velocity()) >= kWalking;
  if (animator) animator->setFloat(animParameter, walking ? 1.0f : 0.0f, 0.15f, dt);
  if (!walking && aiLookAtDestination) faceFlat(transform(), aiLookAtDestination->position());
}

// State built up during the visit, such as tableCount, the two slots and the kind flags, is not
// registered, because the set-up calls and the visit itself fill it in.
void NpcMovement::describe(engine::TypeDescriber<NpcMovement>& d) {
  d.field("agent", &NpcMovement::agent)
      .field("player", &NpcMovement::player)
      .field("groundMask", &NpcMovement::groundMask)
      .field("tablePrefab", &NpcMovement::tablePrefab)
      .field("clothPrefab", &NpcMovement::clothPrefab)
      .field("statuePrefab", &NpcMovement::statuePrefab)
      .field("pipePrefab", &NpcMovement::pipePrefab)
      .field("anim", &NpcMovement::anim)
      .field("timeDuraion", &NpcMovement::timeDuraion)
      .field("speed", &NpcMovement::speed)
      .field("CanGoNext", &NpcMovement::CanGoNext)
      .field("CanGoToShoppingArea", &NpcMovement::CanGoToShoppingArea)
      .field("tables", &NpcMovement::tables)
      .field("tableWaypoints", &NpcMovement::tableWaypoints)
      .field("clothWayPoint", &NpcMovement::clothWayPoint)
      .field("pipeWaypoint", &NpcMovement::pipeWaypoint)
      .field("stauteWayPoint", &NpcMovement::stauteWayPoint)
      .field("counterWayPoint", &NpcMovement::counterWayPoint)
      .field("endPoint", &NpcMovement::endPoint)
      .field("aiLookAtDestination", &NpcMovement::aiLookAtDestination)
      .field("animParameter", &NpcMovement::animParameter)
      .field("objectHolder", &NpcMovement::objectHolder)
      .field("textcount", &NpcMovement::textcount)
      .field("tableIcon", &NpcMovement::tableIcon)
      .field("payIcon", &NpcMovement::payIcon)
      .field("clothIcon", &NpcMovement::clothIcon)
      .field("pipeIcon", &NpcMovement::pipeIcon)
      .field("statueIcon", &NpcMovement::statueIcon)
      .field("box", &NpcMovement::box)
      .field("boxGenrationPoint", &NpcMovement::boxGenrationPoint)
      .field("DemandItem", &NpcMovement::DemandItem)
      .method("WalkToPosition", &NpcMovement::WalkToPosition)
      .method("canPay", &NpcMovement::canPay)
      .method("setCanTracscition", &NpcMovement::setCanTracscition)
      .method("SetTableRandomValue", &NpcMovement::SetTableRandomValue)
      .method("SetAgentPriority", &NpcMovement::SetAgentPriority)
      .method("searchWalkPointRange", &NpcMovement::searchWalkPointRange);
}

WOOLWOOD_COMPONENT(NpcMovement)

}  // namespace workshop
