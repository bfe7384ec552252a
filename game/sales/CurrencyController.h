#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiText.h"
#include "game/Generic/GenericSingletonClass.h"
#include "game/currency/IdleCurrencyField.h"

namespace Generic {

// The player's wallet, saved under "money" after every change and shown in short form ("1.1K").
// The store is the only authority: every read of Currency() goes to it. Each change is saved
// before the label is updated, so a label failure can never lose money.
//
// A change that must land together with another saved value (a pad's remaining price, the cash
// box's paid flag) is written with it as one transaction of the store, so a crash can neither lose
// nor create money.
class CurrencyController : public GenericSingletonClass<CurrencyController> {
 public:
  static constexpr const char* kMoneyKey = "money";
  static constexpr int kNotEnoughMoneyNotification = 0;
  // Running totals of whole sales drift a hair below the whole amount (three sales of 35 hold a
  // little under 105): a wallet short of a price by at most this share of it can pay it.
  static constexpr double kPayableShortfall = 1e-12;

  IdleCurrency currency;  // the last amount read
  engine::Ref<engine::GameObject> InsPos;
  engine::Ref<engine::GameObject> PrefabObj;
  IdleCurrency tempValue;  // pending amount of AddMoneyRapidly; not saved
  engine::Ref<engine::UiText> currencyText;

  IdleCurrency Currency();
  void Currency(const IdleCurrency& value);
  // Shows the whole part of the amount in short form. Amounts of 2^31 and more skip the whole-part
  // step and show the amount's own short form.
  void UpdateCurrencyUI(IdleCurrency value);
  // The amount the wallet's label shows: the money after the latest change, without a store read
  // (the interface's "+N" watches it each frame).
  const IdleCurrency& ShownCurrency() const { return shown_; }
  void AddMoney(const IdleCurrency& value);
  // Adds and saves `alsoSave` in the same transaction.
  void AddMoney(const IdleCurrency& value, const std::vector<engine::PreferenceWrite>& alsoSave);
  void AddMoneyRapidly(const IdleCurrency& value);
  // Takes `value`, or the whole wallet when that is a hair less (see CanPay). Refused, with
  // notification 0, when the wallet cannot pay it.
  void SubtractMoney(const IdleCurrency& value);
  // As above, saving `alsoSave` in the same transaction; false (and nothing saved) when refused.
  bool SubtractMoney(const IdleCurrency& value, const std::vector<engine::PreferenceWrite>& alsoSave);
  // The wallet can pay `val` (see CanPay).
  bool CheckForAvailableMoney(const IdleCurrency& val);
  // `held` pays `price`: it is at least the price, or short of it by no more than
  // kPayableShortfall of the price.
  static bool CanPay(const IdleCurrency& held, const IdleCurrency& price);
  // Logs the text as an error and shows notification 0; the text itself is never shown.
  void ShowNotification(const std::string& notifyText);
  void GenerateCurrencyNotifier(const IdleCurrency& value);
  void AddCurrency_Runtime_cheatCode();

  // The wallet label's text for an amount.
  static std::string ShortText(IdleCurrency value);

  static void describe(engine::TypeDescriber<CurrencyController>& d);

 protected:
  void awake() override;

 private:
  void save(const IdleCurrency& amount, const std::vector<engine::PreferenceWrite>& alsoSave);
  IdleCurrency shown_;
};

}  // namespace Generic
