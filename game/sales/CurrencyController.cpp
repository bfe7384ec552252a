/*
 * Keeps the player's money in the preference store and its label in step with it. Changes go
 * through save, which writes the new amount, alone or in one group with the caller's other values,
 * and then redraws the label. Amounts are read back from the store before each change, so the
 * currency field is just a copy of the last read and not a source to calculate from.
 */
#include "game/sales/CurrencyController.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/guidance/NotificationHandler.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
// The first amount the label does not take through a 32-bit whole number.
constexpr double kLargestWholeShown = 2147483648.0;
constexpr int kRapidThreshold = 250;
constexpr int kCheatAmount = 10000;
}  // namespace

void CurrencyController::awake() {
  GenericSingletonClass<CurrencyController>::awake();
  UpdateCurrencyUI(Currency());
}

IdleCurrency CurrencyController::Currency() {
  currency = Playerprefs_wrapper::GetIdleCurrency(kMoneyKey, IdleCurrency());
  return currency;
}

void CurrencyController::Currency(const IdleCurrency& value) { save(value, {}); }

// The other writes share a group with the wallet so that a payment and what it pays for are stored
// together. They must not contain kMoneyKey, which is already the first entry.
void CurrencyController::save(const IdleCurrency& amount,
                              const std::vector<engine::PreferenceWrite>& alsoSave) {
  if (alsoSave.empty()) {
    Playerprefs_wrapper::SetIdleCurrency(kMoneyKey, amount);
  } else {
    std::vector<engine::PreferenceWrite> writes{{kMoneyKey, amount.ToDashString()}};
    writes.insert(writes.end(), alsoSave.begin(), alsoSave.end());
    engine::PreferenceStore::current().writeGroup(writes);
  }
  UpdateCurrencyUI(amount);
}

// The range test is written as a negated "less than" so that NaN, which fails every comparison,
// takes the first branch and does not reach the cast.
std::string CurrencyController::ShortText(IdleCurrency value) {
  // Past the 32-bit range (or unreadable) the amount's own short form: the whole-part step would throw.
  if (!(std::abs(value.RealValue()) < kLargestWholeShown)) return value.ToShortString("#.##");
  IdleCurrency whole(static_cast<std::int32_t>(value));
  return whole.ToShortString("#.##");
}

void CurrencyController::UpdateCurrencyUI(IdleCurrency value) {
  shown_ = value;
  if (engine::UiText* label = currencyText.get()) label->setText(ShortText(value));
}

void CurrencyController::AddMoney(const IdleCurrency& value) { AddMoney(value, {}); }

void CurrencyController::AddMoney(const IdleCurrency& value,
                                  const std::vector<engine::PreferenceWrite>& alsoSave) {
  save(Currency() + value, alsoSave);
}

// Gathers small amounts so that the store and label are not updated for each one. Three calls of
// 100 give 100, 200 and 300; only the third passes 250 and pays in all 300. Until then the sum is
// in tempValue and not part of Currency(), and exactly 250 still waits.
void CurrencyController::AddMoneyRapidly(const IdleCurrency& value) {
  tempValue = tempValue + value;
  if (tempValue > IdleCurrency(kRapidThreshold)) {
    AddMoney(tempValue);
    tempValue = IdleCurrency();
  }
}

void CurrencyController::SubtractMoney(const IdleCurrency& value) { SubtractMoney(value, {}); }

// On a refusal nothing is written, neither the wallet nor alsoSave, and the result is false. The
// overload without alsoSave drops this result, so callers that need to know use this one.
bool CurrencyController::SubtractMoney(const IdleCurrency& value,
                                       const std::vector<engine::PreferenceWrite>& alsoSave) {
  const IdleCurrency held = Currency();
  if (!CanPay(held, value)) {
    ShowNotification("Not Enough Cash");
    return false;
  }
  // A difference below zero is zero: a wallet a hair short of the price is emptied.
  save(held - value, alsoSave);
  return true;
}

bool CurrencyController::CheckForAvailableMoney(const IdleCurrency& val) { return CanPay(Currency(), val); }

// The allowed shortfall grows with the price: at a price of 200 with 199 held, the missing 1 is
// accepted only if kPayableShortfall is at least 0.005. SubtractMoney uses this same test, so a
// check made beforehand agrees with the payment as long as the wallet does not change in between.
bool CurrencyController::CanPay(const IdleCurrency& held, const IdleCurrency& price) {
  if (!(price > held)) return true;
  const IdleCurrency shortfall = price - held;
  return !(shortfall > price * IdleCurrency(kPayableShortfall));
}

void CurrencyController::ShowNotification(const std::string& notifyText) {
  engine::Log::info(notifyText);
  GameManager* manager = GameManager::Instance();
  if (manager && manager->notificationHandler)
    manager->notificationHandler->ShowNotification(kNotEnoughMoneyNotification,
                                                   notificationType::speechBubble);
}

void CurrencyController::GenerateCurrencyNotifier(const IdleCurrency&) {}

void CurrencyController::AddCurrency_Runtime_cheatCode() { AddMoney(IdleCurrency(kCheatAmount)); }

void CurrencyController::describe(engine::TypeDescriber<CurrencyController>& d) {
  d.field("currency", &CurrencyController::currency)
      .field("InsPos", &CurrencyController::InsPos)
      .field("PrefabObj", &CurrencyController::PrefabObj)
      .field("tempValue", &CurrencyController::tempValue)
      .field("currencyText", &CurrencyController::currencyText)
      .method("AddCurrency_Runtime_cheatCode", &CurrencyController::AddCurrency_Runtime_cheatCode);
}

WOOLWOOD_COMPONENT(CurrencyController)

}  // namespace Generic
