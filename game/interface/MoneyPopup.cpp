/*
 * Turns the differences between successive wallet readings into a short-lived label. The first
 * reading, taken at the start, is the baseline, and the label's resting position is remembered
 * with it. Each update compares, lets show merge or replace the figure, then ages, lifts and fades
 * it until it ends.
 */
#include "game/interface/MoneyPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/sales/CurrencyController.h"

namespace Generic {

bool MoneyPopup::shownAmount(IdleCurrency& amount) const {
  const CurrencyController* wallet = CurrencyController::Instance();
  if (!wallet) return false;
  amount = wallet->ShownCurrency();
  return true;
}

void MoneyPopup::start() {
  shownAmount(last_);
  if (engine::UiText* text = label.get()) {
    if (const auto* rect = text->gameObject().getComponent<engine::UiRect>()) rest_ = rect->anchoredPosition;
    text->text.clear();
  }
}

void MoneyPopup::show(const IdleCurrency& amount, bool gained) {
  // A change the same way as the one showing adds to it; the other way starts afresh.
  change_ = (showing_ && gained == gained_) ? change_ + amount : amount;
  gained_ = gained;
  // Each change restarts the rise and the fade, so a steady stream of gains keeps one growing
  // figure up.
  age_ = 0.0f;
  showing_ = true;
  if (engine::UiText* text = label.get()) {
    text->text = (gained ? "+" : "-") + change_.ToShortString();
    text->color = gained ? gainColor : spendColor;
  }
}

void MoneyPopup::update() {
  IdleCurrency now;
  if (!shownAmount(now)) return;
  if (now > last_) show(now - last_, true);
  if (last_ > now) show(last_ - now, false);
  last_ = now;
  engine::UiText* text = label.get();
  if (!showing_ || !text) return;
  age_ += static_cast<float>(world().time().deltaTime());
  // A showTime of 0 counts as finished at once, which also avoids dividing by zero.
  const float t = showTime > 0 ? age_ / showTime : 1.0f;
  if (auto* rect = text->gameObject().getComponent<engine::UiRect>())
    rect->anchoredPosition = rest_ + engine::Vec2(0.0f, risePixels * std::min(t, 1.0f));
  // The fade is slow at first: halfway through, the alpha is still 1 - 0.25 = 0.75.
  text->color.a = std::max(0.0f, 1.0f - t * t);
  if (t >= 1.0f) {
    showing_ = false;
    change_ = IdleCurrency();
    text->text.clear();
    if (auto* rect = text->gameObject().getComponent<engine::UiRect>()) rect->anchoredPosition = rest_;
  }
}

void MoneyPopup::describe(engine::TypeDescriber<MoneyPopup>& d) { describePopup(d); }

WOOLWOOD_COMPONENT(MoneyPopup)

}  // namespace Generic
