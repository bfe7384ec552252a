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
//  - the money is counted in IdleCurrency (the countdown only supplies the share still to pay), so a
//    price of any size counts down and sums to exactly what was asked;
//  - a step short by less than a millionth of the price the countdown began from is paid with the
//    whole wallet, so exact-balance purchases never stall on rounding.
// The completion runs at most once per showing of the pad (a pad entered at 0 completes at once);
// entering again cancels a countdown still running before starting the next.
class UnlockCanvasScript : public engine::Behaviour {
 public:
  static constexpr double kPayableShortfall = 1e-6;  // of the price the countdown began from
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
  // The saved remaining price, 0 when nothing (or nothing readable) is saved.
  IdleCurrency CurrentPrice();
  void CurrentPrice(const IdleCurrency& value);
  // Stores `value` as the price unless a remaining price is saved, then shows the remaining price.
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
  void complete();
  void showCountdown(IdleCurrency value);

  IdleCurrency startPrice_;  // the remaining price when this visit's countdown began
  bool completed_ = false;   // the completion ran in this showing
};

}  // namespace Generic
