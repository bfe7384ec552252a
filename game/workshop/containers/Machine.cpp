/*
 * Takes money from the workshop balance while the player stays on the pad, and opens the pad once
 * its price is met. onTriggerStay makes each payment and sets cash_invoke, which giveCashRutine
 * clears after a pause, so that pause spaces the payments however often the trigger fires.
 * currentPaid holds the progress; refreshPrices derives currentHold and the label from it and has
 * to run after each change.
 */
#include "game/workshop/containers/Machine.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/currency/IdleCurrency.h"
#include "game/interface/WorldMoneyPopup.h"
#include "game/workshop/customers/NpcSpawner.h"
#include "game/workshop/level/LevelMangement.h"
#include "game/workshop/player/PlayerMovments.h"

namespace workshop {

void Machine::start() { refreshPrices(); }

void Machine::findSpawner() {
  if (!spawner) spawner = world().findObjectOfType<NpcSpawner>();
}

void Machine::refreshPrices() {
  currentHold = unlocking_cost - currentPaid;
  if (engine::WorldLabel* label = currentBalanceDesplay.get())
    label->text = Generic::IdleCurrency(currentHold).ToShortString();
}

float Machine::PaidShare() const {
  if (unlocking_cost <= 0) return 0.0f;
  // The casts come before the division because integer division would give 0 until the price is
  // met: 30 of 120 is 0.25.
  return std::clamp(static_cast<float>(currentPaid) / static_cast<float>(unlocking_cost), 0.0f, 1.0f);
}

void Machine::onTriggerStay(engine::Collider& other) {
  PlayerMovments* payer = other.gameObject().getComponent<PlayerMovments>();
  if (!payer) return;
  engine::Log::info("Machine gameobject::" + gameObject().name());
  if (isUnlock) return;
  LevelMangement* level = LevelMangement::instance.get();
  if (level && level->BankBalance > 0 && !cash_invoke) {
    // With 500 in the balance and a price of 120, the steps are 50, 50 and 20.
    const int step = std::min({kPaymentStep, level->BankBalance, unlocking_cost - currentPaid});
    if (step > 0) {
      cash_invoke = true;
      payer->giveCash(recivePoint ? *recivePoint : transform());
      currentPaid += step;
      level->BankBalance -= step;
      level->updateBalance();
      showPayment(step);
      refreshPrices();
      startRoutine(giveCashRutine());
    }
  }
  // This sits outside the payment branch, so a pad with price 0 opens on first contact even when
  // the balance is empty.
  if (currentPaid >= unlocking_cost) unlock();
}

// The "-50" rises over the pad, where the player sees the money go.
void Machine::showPayment(int step) {
  Generic::WorldMoneyPopup* popup = Generic::WorldMoneyPopup::in(world());
  if (!popup) return;
  const engine::Vec3 pad = recivePoint ? recivePoint->position() : transform().position();
  popup->Show(Generic::IdleCurrency(step), false, pad + engine::Vec3(0.0f, kPopupHeight, 0.0f));
}

engine::Routine Machine::giveCashRutine() {
  co_await engine::WaitForSeconds{kStepPause};
  cash_invoke = false;
}

void Machine::unlock() {
  isUnlock = true;
  if (engine::GameObject* canvas = worldCanvas.get()) canvas->setActive(false);
  if (engine::GameObject* opened = Envomrent.get()) opened->setActive(true);
}

void Machine::describe(engine::TypeDescriber<Machine>& d) { describePad(d); }

WOOLWOOD_COMPONENT(Machine)

}  // namespace workshop
