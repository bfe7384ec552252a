#include "game/sales/CashCounterController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/customers/Customer_Controller.h"
#include "game/sales/CashMove.h"
#include "game/sales/CurrencyController.h"
#include "game/sales/CustomerObjectPoolingScript.h"
#include "game/startup/GameData.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void streamNotes(bool on) {
  if (CustomerObjectPoolingScript* pool = CustomerObjectPoolingScript::Instance()) pool->startPoolEnable = on;
}

// The hand object showing the goods the customer bought, or null.
engine::GameObject* boughtItem(Customer_Controller& customer) {
  for (HoldingItemDetails& entry : customer.current_itemholding_stat.holdingItemDetails)
    if (entry.itemType == customer.itemToBuy) return entry.itemObject.get();
  return nullptr;
}
}  // namespace

// With nothing saved the answer is true, so a new player gets the hint.
bool CashCounterController::IsTutorial() { return Playerprefs_wrapper::GetBool(kTutorialKey, true); }

void CashCounterController::IsTutorial(bool value) { Playerprefs_wrapper::SetBool(kTutorialKey, value); }

void CashCounterController::start() {
  if (CustomerQueuHandler* zone = queueHandler.get()) {
    zone->OnPlayerEnterTrigger.subscribe(this, &CashCounterController::OnPlayerEnterTrigger);
    zone->OnPlayerExitTrigger.subscribe(this, &CashCounterController::OnPlayerExitTrigger);
  }
  setActive(tutorialObj, false);
  restoreSales();
}

// The notes are needed as well as the amount, because collectPile pays nothing while no note lies
// on the pile. Whatever the restored sum, only one sale's worth of notes is laid out.
void CashCounterController::restoreSales() {
  cashAvailable = IdleCurrency::GetIdleCurrency(kSalesKey, IdleCurrency());
  if (cashAvailable > IdleCurrency()) AddCurrencyPile();
}

// The flag has to be set before the call, which does nothing while staffed() is false.
void CashCounterController::OnPlayerEnterTrigger() {
  player_cashierEnabled = true;
  PlayCustomerAnim_whenPlayerTrigger();
}

void CashCounterController::OnPlayerExitTrigger() { player_cashierEnabled = false; }

void CashCounterController::OnCashierEnabled() {
  cashierEnabled = true;
  PlayCustomerAnim_whenPlayerTrigger();
}

bool CashCounterController::staffed() const { return cashierEnabled || player_cashierEnabled; }

void CashCounterController::CustomerReached(Customer_Controller& customer) {
  GameManager* manager = GameManager::Instance();
  GameData* data = manager ? manager->data_holder.get() : nullptr;
  if (data && data->CounterPosition) customer.transform().setRotation(data->CounterPosition->rotation());
  // The line is never longer than the customers the spawner lets in: room for all of them at once,
  // so that a line longer than any before does not allocate in the middle of play.
  if (const CustomerLogic* spawner = manager ? manager->customer_Logic.get() : nullptr)
    customerList.reserve(static_cast<std::size_t>(std::max(0, spawner->maximumActiveCustomer)));
  customerList.emplace_back(&customer);
  if (IsTutorial()) setActive(tutorialObj, true);
  if (staffed()) PlayCustomerAnim_whenPlayerTrigger();
}

void CashCounterController::PlayCustomerAnim_whenPlayerTrigger() {
  // A customer removed while queueing cannot be served.
  while (!customerList.empty() && !customerList.front()) customerList.pop_front();
  if (customerList.empty() || isCustomerAnim_ongoing || !staffed()) return;
  if (IsTutorial()) {
    setActive(tutorialObj, false);
    IsTutorial(false);
  }
  isCustomerAnim_ongoing = true;
  engine::Ref<Customer_Controller> customer = customerList.front();
  customer->anim_currentState = Player_stat::normal;
  customer->SetAnimation(AnimationType_customer::idle);
  cashAvailable = cashAvailable + customer->customer_Cash;
  IdleCurrency::SetIdleCurrency(kSalesKey, cashAvailable);

  engine::GameObject* box = takeBox();
  if (box && boxPosition) box->transform().setPosition(boxPosition->position());
  engine::Ref<engine::GameObject> boxRef(box);
  engine::GameObject* item = boughtItem(*customer);
  if (!item || !box) {
    // A scene fault; the customer is still served, so the queue behind it keeps moving.
    engine::Log::error("cash counter: customer '" + customer->gameObject().name() + "' shows no " +
                       std::string(enumName(customer->itemToBuy)) + " or there is no box");
    packing_ = {customer, boxRef, nullptr, customer->transform().position(), engine::Vec3(0.0f)};
    itemPacked();
    return;
  }
  packing_ = {customer, boxRef, item, item->transform().position(), item->transform().localPosition()};
  engine::TweenSystem::of(world())
      .move(item->transform(), box->transform().position(), kItemToBoxSeconds)
      .ownedBy(*this)
      .onComplete([this] { itemInBox(); });
}

// The callbacks of a sale's steps capture the counter alone and are owned by it, so that none of
// them needs an allocation: what they work on is packing_.
void CashCounterController::itemInBox() {
  // Gone into the box: the hand object is hidden and put back, for the customer's next visit.
  if (engine::GameObject* item = packing_.item.get()) {
    item->setActive(false);
    item->transform().setLocalPosition(packing_.handPlace);
  }
  itemPacked();
}

engine::GameObject* CashCounterController::takeBox() {
  if (!boxPrefab) return nullptr;
  engine::GameObject* box = spareBox_.get();
  spareBox_.reset();
  if (!box || box->destroyRequested()) return &world().instantiate(*boxPrefab, &transform());
  // It starts as a new copy would: placed as the template, open, its animation from the start.
  const engine::Transform& shape = boxPrefab->transform();
  engine::Transform& placed = box->transform();
  placed.setLocalPosition(shape.localPosition());
  placed.setLocalRotation(shape.localRotation());
  placed.setLocalScale(shape.localScale());
  box->setActive(true);
  if (auto* animator = box->getComponent<engine::Animator>()) animator->restart();
  return box;
}

void CashCounterController::itemPacked() {
  if (engine::GameObject* box = packing_.box.get())
    if (auto* animator = box->getComponent<engine::Animator>()) animator->setTrigger("close_box");
  engine::TweenSystem::of(world()).delayedCall(kBoxClosingSeconds, [this] { boxClosed(); }).ownedBy(*this);
}

void CashCounterController::boxClosed() {
  engine::GameObject* box = packing_.box.get();
  if (!box) {
    boxHandedBack();
    return;
  }
  engine::TweenSystem::of(world())
      .move(box->transform(), packing_.handPosition, kBoxBackSeconds)
      .ownedBy(*this)
      .onComplete([this] { boxHandedBack(); });
}

void CashCounterController::boxHandedBack() {
  const engine::Ref<Customer_Controller> customer = packing_.customer;
  // The box now shows in the customer's hands; the counter's copy is switched off and kept for the
  // next sale (one box is packed at a time).
  if (engine::GameObject* box = packing_.box.get()) {
    if (spareBox_)
      world().destroy(*box);
    else {
      box->setActive(false);
      spareBox_ = box;
    }
  }
  packing_ = {};
  if (customer) {
    customer->current_itemholding_stat.SetHoldingItem(Holding_item::Box);
    customer->anim_currentState = Player_stat::holding;
  }
  paid_.push_back(customer);
  engine::TweenSystem::of(world())
      .delayedCall(kNotesStreamSeconds, [this] { notesStreamed(); })
      .ownedBy(*this);
  streamNotes(true);
  isCustomerAnim_ongoing = false;
  if (!customerList.empty()) customerList.pop_front();
  PlayCustomerAnim_whenPlayerTrigger();
}

// Every sale's notes stream for the same time, so they end in the order the customers were served.
void CashCounterController::notesStreamed() {
  streamNotes(false);
  AddCurrencyPile();
  if (paid_.empty()) return;
  const engine::Ref<Customer_Controller> customer = paid_.front();
  paid_.erase(paid_.begin());
  if (customer) customer->ExitCalled();
}

// With 5 bases and 8 layers this is 4 * 8 = 32 notes. A negative layer count gives 0, and then no
// notes are laid.
int CashCounterController::PileCapacity() const { return pileColumns() * std::max(0, maxPileLayers); }

// Only the first size - 1 bases are used; with fewer than two the single base (or the holder) takes
// every note.
int CashCounterController::pileColumns() const {
  return std::max(1, static_cast<int>(baseCahPosList.size()) - 1);
}

void CashCounterController::AddCurrencyPile() {
  if (!cash_obj) {
    engine::Log::error("cash counter '" + gameObject().name() + "': no cash note template");
    return;
  }
  const int m = pileColumns();
  // A full pile takes no more notes: an hour of sales nobody collects must not grow the scene.
  const int notes = std::min(kNotesPerSale, PileCapacity() - currentIndex);
  // Notes fill one layer across the columns before the next begins. With 4 columns and room for
  // 32, a sale at currentIndex 30 adds min(5, 2) = 2 notes; note 30 goes to column 30 % 4 = 2 on
  // layer 30 / 4 = 7, raised by 7 * 0.06 = 0.42.
  for (int i = 0; i < notes; ++i) {
    engine::GameObject& note = world().instantiate(*cash_obj, cashHolder ? cashHolder.get() : &transform());
    engine::Transform* base = baseCahPosList.empty()
                                  ? cashHolder.get()
                                  : baseCahPosList[static_cast<std::size_t>(currentIndex % m)].get();
    const engine::Vec3 at = base ? base->localPosition() : engine::Vec3(0.0f);
    const int layer = currentIndex / m;
    note.transform().setPosition({at.x, at.y + y_offset * static_cast<float>(layer), at.z});
    ++currentIndex;
  }
}

void CashCounterController::update() { collectPile(); }

// Runs every frame and measures the distance to cash_Pos instead of relying on a trigger. The
// player field, when set, takes precedence over the game's main character.
void CashCounterController::collectPile() {
  engine::GameObject* walker = player.get();
  if (!walker) {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->player_main) walker = &manager->player_main->gameObject();
  }
  if (!walker || !cash_Pos || !cashHolder) return;
  if (!(glm::length(walker->transform().position() - cash_Pos->position()) < kPickUpDistance)) return;
  cashbundle.clear();
  // Notes already flying may still be children of the holder, so they are skipped and a pile is
  // not sent off twice.
  for (engine::Transform* child : cashHolder->children())
    if (auto* note = child->gameObject().getComponent<CashMove>(); note && !note->EnableMove)
      cashbundle.emplace_back(&child->gameObject());
  // Sales without a resting note wait here: a payment counted at the start of a serving can be
  // collected once notes lie on the pile, be they its own or those of earlier sales.
  if (cashbundle.empty()) return;
  for (engine::Ref<engine::GameObject>& note : cashbundle)
    if (note)
      if (auto* move = note->getComponent<CashMove>()) move->CashMoveEnable();
  cashbundle.clear();
  // The next sale starts a new pile at the bottom layer, even while the old notes are in the air.
  currentIndex = 0;
  CurrencyController* wallet = CurrencyController::Instance();
  // Without a wallet the sales stay in cashAvailable and in the save, to be paid with a later
  // pile.
  if (!wallet) return;
  // The sales move into the wallet in one saved change: a kill can neither lose nor double them.
  wallet->AddMoney(cashAvailable, {{kSalesKey, IdleCurrency().ToDashString()}});
  cashAvailable = IdleCurrency();
}

// The scene is ending: uncollected sales still go to the wallet, together with clearing the saved
// sales. The wallet's own object may already be gone, so the saved amount is raised directly.
void CashCounterController::onDestroy() {
  // With nothing to hand over, neither saved value is touched.
  if (!(cashAvailable > IdleCurrency())) return;
  const IdleCurrency saved =
      Playerprefs_wrapper::GetIdleCurrency(CurrencyController::kMoneyKey, IdleCurrency());
  // Both values go in one group: a saved 500 with 120 uncollected becomes 620 and 0. Raising the
  // wallet without clearing the sales would let restoreSales bring the same 120 back on the next
  // start.
  engine::PreferenceStore::current().writeGroup(
      {{CurrencyController::kMoneyKey, (saved + cashAvailable).ToDashString()},
       {kSalesKey, IdleCurrency().ToDashString()}});
  cashAvailable = IdleCurrency();
}

// customerList and cashbundle are not described here; both are filled while the game runs.
void CashCounterController::describe(engine::TypeDescriber<CashCounterController>& d) {
  d.field("queueHandler", &CashCounterController::queueHandler)
      .field("boxPrefab", &CashCounterController::boxPrefab)
      .field("boxPosition", &CashCounterController::boxPosition)
      .field("cash_Pos", &CashCounterController::cash_Pos)
      .field("cashHolder", &CashCounterController::cashHolder)
      .field("cash_obj", &CashCounterController::cash_obj)
      .field("baseCahPosList", &CashCounterController::baseCahPosList)
      .field("currentIndex", &CashCounterController::currentIndex)
      .field("y_offset", &CashCounterController::y_offset)
      .field("maxPileLayers", &CashCounterController::maxPileLayers)
      .field("cashAvailable", &CashCounterController::cashAvailable)
      .field("player", &CashCounterController::player)
      .field("cashierEnabled", &CashCounterController::cashierEnabled)
      .field("player_cashierEnabled", &CashCounterController::player_cashierEnabled)
      .field("tutorialObj", &CashCounterController::tutorialObj)
      .field("isCustomerAnim_ongoing", &CashCounterController::isCustomerAnim_ongoing)
      .method("OnPlayerEnterTrigger", &CashCounterController::OnPlayerEnterTrigger)
      .method("OnPlayerExitTrigger", &CashCounterController::OnPlayerExitTrigger)
      .method("OnCashierEnabled", &CashCounterController::OnCashierEnabled)
      .method("PlayCustomerAnim_whenPlayerTrigger",
              &CashCounterController::PlayCustomerAnim_whenPlayerTrigger)
      .method("AddCurrencyPile", &CashCounterController::AddCurrencyPile);
}

WOOLWOOD_COMPONENT(CashCounterController)

}  // namespace Generic
