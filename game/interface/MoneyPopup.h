#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/currency/IdleCurrency.h"

namespace Generic {

// A "+12" beside the wallet whenever the money grows (a "-12" when it is spent): the label rises by
// `risePixels` and fades over `showTime` seconds; changes while it shows add up into one figure.
// It reads the wallet's last amount each frame and writes nothing but its own label.
class MoneyPopup : public engine::Behaviour {
 public:
  engine::Ref<engine::UiText> label;
  float risePixels = 50.0f;
  float showTime = 1.2f;
  engine::Color gainColor{1.0f, 0.79f, 0.24f, 1.0f};
  engine::Color spendColor{1.0f, 0.45f, 0.38f, 1.0f};

  // The change being shown (zero when none).
  const IdleCurrency& shownChange() const { return change_; }

  static void describe(engine::TypeDescriber<MoneyPopup>& d);

 protected:
  void start() override;
  void update() override;

 private:
  void show(const IdleCurrency& amount, bool gained);

  IdleCurrency last_;
  IdleCurrency change_;
  bool gained_ = true;
  float age_ = 0.0f;
  engine::Vec2 rest_{0.0f};
  bool showing_ = false;
};

}  // namespace Generic
