/*
 * Runs a customer from dressing to removal as a small state machine driven by update().
 * SpawnRandomCustomerAndSetProperties() picks a look, stores the wish and sets the first
 * destination; from then on update() compares the position with currentPos and calls arrived(),
 * which acts on currentStatus. A shelf check leads either to the counter or, once the checks run
 * out, to giveUp(). Between visits PutAway() hides the customer and ComeBackAsNew() resets it, and
 * SpawnRandomCustomerAndSetProperties() must follow to give it a look, a wish and a way.
 */
#include "game/customers/Customer_Controller.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/customers/CustomerLogic.h"
#include "game/rooms/StoreSectionArea.h"
#include "game/sales/CashCounterController.h"
#include "game/startup/GameData.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
// An unassigned reference is skipped, so a customer may lack some of its signs.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

// Null without a manager or its data holder, so callers test the result before use.
GameData* gameData() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->data_holder.get() : nullptr;
}

// The first listed section of this kind wins; null when none matches or there is no game data.
StoreSectionArea* sectionFor(Holding_item kind) {
  GameData* data = gameData();
  if (!data) return nullptr;
  for (const engine::Ref<StoreSectionArea>& section : data->storeSectionAreas)
    if (section && section->itemType == kind) return section.get();
  return nullptr;
}
}  // namespace

void Customer_Controller::awake() {
  if (!agent) agent = gameObject().getComponent<engine::NavAgent>();
}

// Serves both a newly cloned customer and one back from ComeBackAsNew(), so it sets the visit's
// state afresh instead of relying on earlier values.
void Customer_Controller::SpawnRandomCustomerAndSetProperties(Customer_data& data) {
  if (!customerPrefabsList.empty()) {
    // The pick is used directly as an index, so it must stay below the list's size: three looks
    // give 0, 1 or 2.
    const int pick = world().random().range(0, static_cast<int>(customerPrefabsList.size()));
    if (engine::GameObject* look = customerPrefabsList[static_cast<std::size_t>(pick)].get()) {
      // A look worn on an earlier visit is switched on again; a new copy is made only the first
      // time.
      engine::GameObject* worn = lookCopyOf(*look);
      if (worn) {
        worn->setActive(true);
        anim = worn->getComponent<engine::Animator>();
        // No null test is needed here: copyLook() adds an animator to a copy that lacks one.
        anim->setController(customer_anim_controller);
        anim->restart();  // as on a new copy
      } else {
        anim = copyLook(*look).getComponent<engine::Animator>();
      }
    }
  }
  // Must come before the idle call below, which would otherwise become idle_holding after a visit
  // that ended with goods in hand.
  anim_currentState = Player_stat::normal;
  temp_totalCheckLoop = totalCheckLoop;
  customer_Cash = data.itemCost;
  SetCustomerUI(data);
  // The agent may still be off from waiting at the counter on the last visit.
  if (agent) agent->setEnabled(true);
  currentStatus = CustomerStatus::WalkingInToStore;
  itemToBuy = data.itemType;
  SetAnimation(AnimationType_customer::idle);
  if (!data.destinationPoints.empty()) {
    const int pick = world().random().range(0, static_cast<int>(data.destinationPoints.size()));
    if (engine::Transform* point = data.destinationPoints[static_cast<std::size_t>(pick)].get())
      SetDestination(point->position());
  } else {
    engine::Log::error(std::string("goods ") + std::string(enumName(data.itemType)) +
                       " have no destination points");
  }
  current_itemholding_stat.SetHoldingItem(Holding_item::none);
}

void Customer_Controller::SetCustomerUI(Customer_data& data) {
  setActive(currencyObject, false);
  setActive(canvasObject, true);
  setActive(SadEmoji, false);
  setActive(HappyEmoji, false);
  if (itemImage) itemImage->text = data.image;
  const int count = data.Item_count();
  if (totalTextCount) totalTextCount->text = "/ " + std::to_string(count);
  if (currentTextCount) currentTextCount->text = "0";
}

// currentPos is what update() measures arrival against, so it changes together with the agent's
// target. The agent is switched on first because arrived() turns it off at the counter.
void Customer_Controller::SetDestination(engine::Vec3 pos) {
  if (agent && !agent->isActiveAndEnabled()) agent->setEnabled(true);
  currentPos = pos;
  if (agent) agent->setDestination(pos);
  isDistanceCheck = true;
}

// Only idle and walking have carrying variants here; other values pass through unchanged.
void Customer_Controller::SetAnimation(AnimationType_customer animIndex) {
  if (anim_currentState == Player_stat::holding) {
    if (animIndex == AnimationType_customer::idle) animIndex = AnimationType_customer::idle_holding;
    if (animIndex == AnimationType_customer::walking) animIndex = AnimationType_customer::walking_holding;
  }
  // The plain number selects the int overload, so this does not call itself.
  SetAnimation(enumValue(animIndex));
}

void Customer_Controller::SetAnimation(int animType) {
  if (anim) anim->setInteger(animVal_, animType);
}

// A missing section counts as an empty shelf. With totalCheckLoop at 2, the first failed check
// leaves 1 and schedules another; the second leaves 0 and the customer gives up.
void Customer_Controller::CheckForAvailableItem() {
  // Leaving WalkingInToStore at once keeps arrived() from running a check on each frame the
  // customer stands here; later checks come from the timer.
  currentStatus = CustomerStatus::WaitingForItem;
  StoreSectionArea* section = sectionFor(itemToBuy);
  if (!section) engine::Log::error(std::string("no shop section sells ") + std::string(enumName(itemToBuy)));
  if (!section || section->CurrentActiveItemCount() <= 0) {
    --temp_totalCheckLoop;
    if (temp_totalCheckLoop > 0) {
      engine::Log::info("InvokeCalled " + std::to_string(temp_totalCheckLoop));
      // The method is named by the string under which describe() registers it.
      invoke("CheckForAvailableItem", waltTimeToRecheck);
    } else {
      giveUp();
    }
    return;
  }
  section->OnCustomerDetection();
  // From here SetAnimation() swaps in the carrying variants.
  anim_currentState = Player_stat::holding;
  current_itemholding_stat.SetHoldingItem(itemToBuy);
  setActive(canvasObject, false);
  setActive(currencyObject, true);
  GameData* data = gameData();
  if (data && data->CounterPosition) SetDestination(data->CounterPosition->position());
  currentStatus = CustomerStatus::ToCashCounter;
}

// Heads for exitPosition, while a paid customer leaves by the first spawn point. Both end in the
// Exit status, so arrived() removes them the same way.
void Customer_Controller::giveUp() {
  GameData* data = gameData();
  if (data && data->exitPosition) SetDestination(data->exitPosition->position());
  currentStatus = CustomerStatus::Exit;
  setActive(currencyObject, false);
  setActive(canvasObject, false);
  setActive(SadEmoji, true);
  setActive(HappyEmoji, false);
}

// The carry state stays at holding, so the walk out uses walking_holding. SetDestination() also
// switches the agent back on after the counter.
void Customer_Controller::ExitCalled() {
  currentStatus = CustomerStatus::Exit;
  GameManager* manager = GameManager::Instance();
  CustomerLogic* spawner = manager ? manager->customer_Logic.get() : nullptr;
  if (spawner && !spawner->customer_spawn_points.empty() && spawner->customer_spawn_points.front())
    SetDestination(spawner->customer_spawn_points.front()->position());
  setActive(currencyObject, false);
  setActive(canvasObject, false);
  setActive(SadEmoji, false);
  setActive(HappyEmoji, true);
}

engine::GameObject& Customer_Controller::copyLook(const engine::GameObject& look) {
  engine::GameObject& worn = world().instantiate(look, &transform());
  // Keyed by the address of the look in customerPrefabsList, which is how lookCopyOf() finds the
  // copy again.
  lookCopies_.emplace_back(&look, &worn);
  worn.setActive(true);
  engine::Animator* animator = worn.getComponent<engine::Animator>();
  if (!animator) animator = worn.addComponent<engine::Animator>();
  animator->setController(customer_anim_controller);
  return worn;
}

void Customer_Controller::WearEveryLookOnce() {
  for (const engine::Ref<engine::GameObject>& look : customerPrefabsList) {
    // Looks that already have a copy are skipped, so a look listed twice is copied once.
    if (!look || lookCopyOf(*look)) continue;
    engine::GameObject& worn = copyLook(*look);
    // Wearing it again restarts its animator, whose first restart still grows its buffers.
    worn.getComponent<engine::Animator>()->restart();
    worn.setActive(false);
  }
  for (const HoldingItemDetails& hand : current_itemholding_stat.holdingItemDetails) {
    engine::GameObject* object = hand.itemObject.get();
    // An object already showing is left alone, since the switching below would end by hiding it.
    if (!object || object->activeSelf()) continue;
    object->setActive(true);
    object->setActive(false);
  }
}

engine::GameObject* Customer_Controller::lookCopyOf(const engine::GameObject& look) const {
  for (const auto& [original, copy] : lookCopies_)
    if (original == &look && copy) return copy.get();
  return nullptr;
}

// Drops a pending shelf check, which belongs to the visit that ended. Hiding all copies lets the
// next visit switch on just the one it picks.
void Customer_Controller::PutAway() {
  cancelInvoke();
  for (const auto& worn : lookCopies_)
    if (worn.second) worn.second->setActive(false);
  gameObject().setActive(false);
}

void Customer_Controller::ComeBackAsNew(const Customer_Controller& original) {
  // The values a visit changes, as the template has them (the wish, the look and the way are given
  // again by SpawnRandomCustomerAndSetProperties).
  currentPos = original.currentPos;
  isDistanceCheck = original.isDistanceCheck;
  anim_currentState = original.anim_currentState;
  currentStatus = original.currentStatus;
  itemToBuy = original.itemToBuy;
  customer_Cash = original.customer_Cash;
  temp_totalCheckLoop = original.temp_totalCheckLoop;
  // The old look is hidden by now; until a new one is chosen SetAnimation() does nothing.
  anim = nullptr;
  transform().setLocalRotation(original.transform().localRotation());
  transform().setLocalScale(original.transform().localScale());
  transform().setAsLastSibling();
  // Switched on last, when the values above are already reset.
  gameObject().setActive(true);
}

// Without an agent the speed counts as 0 and the customer idles.
void Customer_Controller::update() {
  const float speed = agent ? glm::length(agent->velocity()) : 0.0f;
  SetAnimation(speed > kWalkingSpeed ? AnimationType_customer::walking : AnimationType_customer::idle);
  // Height counts too: 0.8 off sideways and 0.8 off in height is about 1.13, which is not yet an
  // arrival.
  if (glm::length(transform().position() - currentPos) < kArrivalDistance) arrived();
}

// Called every frame while the customer stands at its place, mostly waiting for its goods: the
// waiting case costs no lookup.
void Customer_Controller::arrived() {
  switch (currentStatus) {
    case CustomerStatus::WalkingInToStore:
      CheckForAvailableItem();
      break;
    case CustomerStatus::ToCashCounter: {
      engine::Log::info("Cash counter Reached");
      // Set before CustomerReached(), so that a status set during that call is not overwritten,
      // and so that the counter is told once rather than every frame.
      currentStatus = CustomerStatus::WaitingForItem;
      if (agent) agent->setEnabled(false);
      GameManager* manager = GameManager::Instance();
      if (manager && manager->cashCounter) manager->cashCounter->CustomerReached(*this);
      break;
    }
    case CustomerStatus::Exit:
      // The spawner can reuse the customer and free its place; without a spawner the object is
      // simply destroyed.
      if (GameManager* manager = GameManager::Instance(); manager && manager->customer_Logic)
        manager->customer_Logic->DestroyCustromer(gameObject());
      else
        world().destroy(gameObject());
      break;
    // The wait ends from outside: by the timed shelf check, or by ExitCalled() at the counter.
    case CustomerStatus::WaitingForItem:
      break;
  }
}

void Customer_Controller::describe(engine::TypeDescriber<Customer_Controller>& d) {
  d.field("agent", &Customer_Controller::agent)
      .field("currentPos", &Customer_Controller::currentPos)
      .field("isDistanceCheck", &Customer_Controller::isDistanceCheck)
      .field("customer_anim_controller", &Customer_Controller::customer_anim_controller)
      .field("customerPrefabsList", &Customer_Controller::customerPrefabsList)
      .field("anim", &Customer_Controller::anim)
      .field("anim_currentState", &Customer_Controller::anim_currentState)
      .field("currentStatus", &Customer_Controller::currentStatus)
      .field("itemToBuy", &Customer_Controller::itemToBuy)
      .field("current_itemholding_stat", &Customer_Controller::current_itemholding_stat)
      .field("currencyObject", &Customer_Controller::currencyObject)
      .field("canvasObject", &Customer_Controller::canvasObject)
      .field("SadEmoji", &Customer_Controller::SadEmoji)
      .field("HappyEmoji", &Customer_Controller::HappyEmoji)
      .field("itemImage", &Customer_Controller::itemImage)
      .field("currentTextCount", &Customer_Controller::currentTextCount)
      .field("totalTextCount", &Customer_Controller::totalTextCount)
      .field("customer_Cash", &Customer_Controller::customer_Cash)
      .field("totalCheckLoop", &Customer_Controller::totalCheckLoop)
      .field("waltTimeToRecheck", &Customer_Controller::waltTimeToRecheck)
      .method("CheckForAvailableItem", &Customer_Controller::CheckForAvailableItem)
      .method("ExitCalled", &Customer_Controller::ExitCalled);
}

WOOLWOOD_COMPONENT(Customer_Controller)

}  // namespace Generic
