/*
 * Feeds the shared money popup the workshop's current balance, or reports no amount while there is
 * no LevelMangement instance.
 */
#include "game/workshop/level/BalancePopup.h"

#include "game/workshop/level/LevelMangement.h"

namespace workshop {

bool BalancePopup::shownAmount(Generic::IdleCurrency& amount) const {
  const LevelMangement* level = LevelMangement::instance.get();
  if (!level) return false;
  amount = Generic::IdleCurrency(level->BankBalance);
  return true;
}

WOOLWOOD_COMPONENT(BalancePopup)

}  // namespace workshop
