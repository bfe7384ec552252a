#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/WorldLabel.h"
#include "game/currency/IdleCurrencyField.h"

namespace Generic {

// An unlock pad: while the player stands on it, money flows from the wallet into the pad over
// timeToComplete seconds, the label counts the remaining price down and bills fly to the pad. At
// zero the owner's completion action runs. The remaining price is saved under keyName + "currency",
// so the player can pay over several visits; each visit counts the rest down over a full
// timeToComplete.
//
// Money safety:
//  - every paying step writes the wallet and the remaining price in one transaction of the store, so
//    at every moment wallet + remaining price is what it was before the visit began;
//  - the countdown's share only says how far along the visit is: each step works out what is still
//    owed at that point in whole units of the price (past 10^15, in its 15th significant digit) and
//    pays the difference to what is owed now, in IdleCurrency, so the steps add up to the price
//    and the saved rest is a plain amount;
//  - a step the wallet can only just pay (CurrencyController::CanPay) takes the whole wallet, so
//    exact-balance purchases never stall on rounding.
// The completion runs at most once per showing of the pad (a pad entered at 0 completes at once);
// entering again cancels a countdown still running before starting the next.
class UnlockCanvasScript : public engine::Behaviour {
 public:
  // Significant digits a countdown step is worked out in.
  static constexpr int kCountdownDigits = 15;
  static constexpr const char* kPriceKeySuffix = "currency";

  engine::Ref<engine::WorldLabel> currencyText;  // the remaining price; its object runs the countdown
  engine::Ref<engine::WorldLabel> areaNameText;  // what the pad buys
  std::string keyName;                           // set by the owner: a room, sub-room or section name
  std::function<void()> OnCompleteAction;        // set by the owner
  float timeToComplete = 2.0f;
  IdleCurrency currentPrice;  // last read or written remaining price
  // The full price of a pad no room or section prices (set on its first start); 0 leaves the
  // price to the owner.
  IdleCurrency defaultPrice;

  std::string PriceKey() const { return keyName + kPriceKeySuffix; }
  // The saved remaining price; when nothing readable is saved, the full price the owner gave
  // SetCurrency (0 before it has): a damaged save never gives the pad away.
  IdleCurrency CurrentPrice();
  void CurrentPrice(const IdleCurrency& value);
  // Stores `value` as the price unless a readable remaining price is saved, then shows the
  // remaining price in short form ("1.5K").
  void SetCurrency(const IdleCurrency& value);
  // The countdown of the current visit is running.
  bool IsCountingDown() const;
  // How much of the price this visit began with is paid, 0 to 1 (0 when no countdown runs): what
  // the pad's fill shows.
  float PaidShare() const;

  static void describe(engine::TypeDescriber<UnlockCanvasScript>& d);

 protected:
  void onEnable() override { completed_ = false; }
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  engine::GameObject& countdownObject() const;
  void beginCountdown();
  void stopCountdown();
  // One paying step: the countdown has `share` (1 to 0) of its starting price left.
  void spend(float share);
  // What is still owed once `share` of this visit's countdown is left, never more than `owed`.
  IdleCurrency restAt(float share, const IdleCurrency& owed) const;
  void complete();
  void showCountdown(IdleCurrency value);

  IdleCurrency fullPrice_;   // the owner's price, the fallback for an unreadable save
  IdleCurrency startPrice_;  // the remaining price when this visit's countdown began
  bool completed_ = false;   // the completion ran in this showing
};

}  // namespace Generic
