/*
 * Turns the player's stay on a pad into a gradual payment. SetCurrency sets the full price and
 * keeps any saved remainder; entering starts a tween from 1 to 0, and each step pays the
 * difference between what is owed and what should be left. Leaving stops the tween but keeps what
 * was paid. When nothing is left, complete runs the owner's action once.
 */
#include "game/rooms/UnlockCanvasScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/NumberText.h"
#include "engine/tween/TweenSystem.h"
#include "game/rooms/ObjectPoolingScript.h"
#include "game/sales/CurrencyController.h"

namespace Generic {

namespace {
bool isPlayer(const engine::Collider& other) { return other.gameObject().compareTag("mainCharacter"); }
}  // namespace

// Reads the saved remainder each time and falls back to the full price; currentPrice is a copy
// refreshed on the way.
IdleCurrency UnlockCanvasScript::CurrentPrice() {
  currentPrice = IdleCurrency::GetIdleCurrency(PriceKey(), fullPrice_);
  return currentPrice;
}

void UnlockCanvasScript::CurrentPrice(const IdleCurrency& value) {
  currentPrice = value;
  IdleCurrency::SetIdleCurrency(PriceKey(), value);
}

void UnlockCanvasScript::SetCurrency(const IdleCurrency& value) {
  // Set first, because CurrentPrice falls back on it.
  fullPrice_ = value;
  // Unreadable text counts as nothing saved: the full price again, never a free pad.
  if (!IdleCurrency::ReadSaved(PriceKey())) CurrentPrice(value);
  IdleCurrency shown = CurrentPrice();
  if (engine::WorldLabel* label = currencyText.get()) label->text = shown.ToShortString("#.##");
}

void UnlockCanvasScript::start() {
  // A default price of zero leaves the pricing to whoever calls SetCurrency.
  if (defaultPrice > IdleCurrency()) SetCurrency(defaultPrice);
}

// The tween is started, queried and killed by this object, so all three must agree on it.
engine::GameObject& UnlockCanvasScript::countdownObject() const {
  return currencyText ? currencyText->gameObject() : gameObject();
}

bool UnlockCanvasScript::IsCountingDown() const {
  return engine::TweenSystem::of(world()).isTweening(countdownObject());
}

void UnlockCanvasScript::onTriggerEnter(engine::Collider& other) {
  if (!isPlayer(other)) return;
  // Clears any countdown still running, so two never charge at once.
  stopCountdown();
  if (completed_) return;
  beginCountdown();
}

void UnlockCanvasScript::onTriggerExit(engine::Collider& other) {
  if (!isPlayer(other)) return;
  if (ObjectPoolingScript* pool = ObjectPoolingScript::Instance()) pool->StopPooling();
  stopCountdown();
}

void UnlockCanvasScript::beginCountdown() {
  // Each countdown starts from what is still owed, so a half-paid pad again takes the full
  // timeToComplete for its rest.
  startPrice_ = CurrentPrice();
  if (!(startPrice_ > IdleCurrency())) {
    complete();
    return;
  }
  engine::TweenSystem::of(world()).value(countdownObject(), 1.0f, 0.0f, timeToComplete,
                                         [this](float share) { spend(share); });
}

float UnlockCanvasScript::PaidShare() const {
  if (!IsCountingDown() || !(startPrice_ > IdleCurrency())) return 0.0f;
  // Measures the current countdown only: started at 200 with 50 left, it gives 0.75.
  const double left = (currentPrice / startPrice_).RealValue();
  return static_cast<float>(std::clamp(1.0 - left, 0.0, 1.0));
}

void UnlockCanvasScript::stopCountdown() { engine::TweenSystem::of(world()).killAll(countdownObject()); }

void UnlockCanvasScript::spend(float share) {
  if (completed_) return;
  CurrencyController* wallet = CurrencyController::Instance();
  if (!wallet) return;
  const IdleCurrency owed = CurrentPrice();
  const IdleCurrency rest = restAt(share, owed);
  // Started at 100 with 75 owed, a share of 0.7 leaves 70, so 5 is due.
  const IdleCurrency due = owed - rest;
  if (due > IdleCurrency()) {
    // Without enough money nothing changes, and the next step tries again with a larger amount
    // due.
    if (!wallet->CheckForAvailableMoney(due)) {
      wallet->ShowNotification("Not Enough Money");
      return;
    }
    // The new remainder travels with the payment under the pad's key, so below only the field is
    // updated.
    if (!wallet->SubtractMoney(due, {{PriceKey(), rest.ToDashString()}})) return;
    currentPrice = rest;
    showCountdown(rest);
    if (ObjectPoolingScript* pool = ObjectPoolingScript::Instance()) pool->StartPooling(gameObject());
  }
  // Outside the payment branch, so a step with nothing due can still finish the pad.
  if (!(rest > IdleCurrency())) complete();
}

IdleCurrency UnlockCanvasScript::restAt(float share, const IdleCurrency& owed) const {
  // The end is exactly zero, with no rounding left over.
  if (!(share > 0.0f)) return IdleCurrency();
  IdleCurrency start = startPrice_;
  start.Simplify();
  // One unit of the countdown: 1, or for prices past 10^15 the price's last significant digit.
  const int unitExp = std::max(0, start.Exp - kCountdownDigits);
  const IdleCurrency exact = startPrice_ * IdleCurrency(static_cast<double>(share));
  // Rounds to whole units: 1000 at a share of 0.3334 leaves 333, while a price with exponent 18
  // moves in steps of 10^3.
  const double units = std::round(exact.Value * std::pow(10.0, exact.Exp - unitExp));
  IdleCurrency rest(units);
  if (units > 0.0) rest.Exp += unitExp;
  // Rounding can go above the debt: 2.6 at share 1 rounds to 3 and is held at 2.6, so the amount
  // due is never negative.
  return rest > owed ? owed : rest;
}

void UnlockCanvasScript::complete() {
  // Set before anything else, so neither a late tween step nor a new entry can pay or complete
  // again.
  completed_ = true;
  stopCountdown();
  if (ObjectPoolingScript* pool = ObjectPoolingScript::Instance()) pool->StopPooling();
  // Comes last, after countdown and pooling have stopped, because the action may hide the object
  // holding this pad.
  if (OnCompleteAction) OnCompleteAction();
}

void UnlockCanvasScript::showCountdown(IdleCurrency value) {
  engine::WorldLabel* label = currencyText.get();
  if (!label) return;
  // The plain whole number; past the double range only the short form can say it.
  const double plain = value.RealValue();
  label->text = plain < std::numeric_limits<double>::max()
                    ? std::string(engine::text::FormatPattern(plain, "0").view())
                    : value.ToShortString("#.##");
}

void UnlockCanvasScript::describe(engine::TypeDescriber<UnlockCanvasScript>& d) {
  d.field("currencyText", &UnlockCanvasScript::currencyText)
      .field("areaNameText", &UnlockCanvasScript::areaNameText)
      .field("keyName", &UnlockCanvasScript::keyName)
      .field("timeToComplete", &UnlockCanvasScript::timeToComplete)
      .field("currentPrice", &UnlockCanvasScript::currentPrice)
      .field("defaultPrice", &UnlockCanvasScript::defaultPrice);
}

WOOLWOOD_COMPONENT(UnlockCanvasScript)

}  // namespace Generic
