#pragma once

#include "engine/scene/TypeDescriber.h"
#include "game/interface/MoneyPopup.h"

namespace workshop {

// The "+100" beside the workshop's balance: the site's wallet popup, reading the workshop's own
// money (`LevelMangement`) instead of the site's wallet.
class BalancePopup final : public Generic::MoneyPopup {
 public:
  static void describe(engine::TypeDescriber<BalancePopup>& d) { describePopup(d); }

 protected:
  bool shownAmount(Generic::IdleCurrency& amount) const override;
};

}  // namespace workshop
