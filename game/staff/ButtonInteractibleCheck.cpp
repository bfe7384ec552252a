/*
 * Finds the button once in start(), then asks the wallet every frame, so the button follows
 * changes of money and of price without any event.
 */
#include "game/staff/ButtonInteractibleCheck.h"

#include "engine/core/GameObject.h"
#include "game/sales/CurrencyController.h"

namespace Generic {

void ButtonInteractibleCheck::start() { btn = gameObject().getComponent<engine::UiButton>(); }

void ButtonInteractibleCheck::update() {
  if (!check || !btn) return;
  CurrencyController* wallet = CurrencyController::Instance();
  // With no wallet present the button keeps its last state.
  if (wallet) btn->setInteractable(wallet->CheckForAvailableMoney(currency));
}

void ButtonInteractibleCheck::describe(engine::TypeDescriber<ButtonInteractibleCheck>& d) {
  d.field("currency", &ButtonInteractibleCheck::currency)
      .field("check", &ButtonInteractibleCheck::check)
      .field("btn", &ButtonInteractibleCheck::btn);
}

WOOLWOOD_COMPONENT(ButtonInteractibleCheck)

}  // namespace Generic
