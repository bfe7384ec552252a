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
// It reads the wallet's last amount each frame and writes nothing but its own label. The site's
// wallet is read here; another place with money of its own reads it through `shownAmount`.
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
  // The popup's designer fields, for the describe() of every popup.
  template <class T>
  static void describePopup(engine::TypeDescriber<T>& d) {
    d.field("label", static_cast<engine::Ref<engine::UiText> T::*>(&MoneyPopup::label))
        .field("risePixels", static_cast<float T::*>(&MoneyPopup::risePixels))
        .field("showTime", static_cast<float T::*>(&MoneyPopup::showTime))
        .field("gainColor", static_cast<engine::Color T::*>(&MoneyPopup::gainColor))
        .field("spendColor", static_cast<engine::Color T::*>(&MoneyPopup::spendColor));
  }

 protected:
  void start() override;
  void update() override;
  // The amount the wallet shows now; false while there is no wallet.
  virtual bool shownAmount(IdleCurrency& amount) const;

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
