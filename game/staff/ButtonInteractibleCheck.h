#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiButton.h"
#include "game/currency/IdleCurrencyField.h"

namespace Generic {

// Keeps a price button pressable only while the wallet holds the price: every frame while enabled,
// the button on the same object is interactable exactly when the wallet can pay `currency`.
class ButtonInteractibleCheck : public engine::Behaviour {
 public:
  IdleCurrency currency;  // the price, set by whoever draws the button
  bool check = false;     // true while enabled
  engine::Ref<engine::UiButton> btn;

  static void describe(engine::TypeDescriber<ButtonInteractibleCheck>& d);

 protected:
  void start() override;
  void onEnable() override { check = true; }
  void onDisable() override { check = false; }
  void update() override;
};

}  // namespace Generic
