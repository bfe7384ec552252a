/*
 * Redraws the fill from the pad's current paid share every frame, so payments need not notify it;
 * without a pad the share is 0.
 */
#include "game/workshop/containers/PayPadLook.h"

#include "game/interface/PadLook.h"

namespace workshop {

void PayPadLook::update() { Generic::PadLook::showShare(fill.get(), pad ? pad->PaidShare() : 0.0f, width); }

void PayPadLook::describe(engine::TypeDescriber<PayPadLook>& d) {
  d.field("pad", &PayPadLook::pad).field("fill", &PayPadLook::fill).field("width", &PayPadLook::width);
}

WOOLWOOD_COMPONENT(PayPadLook)

}  // namespace workshop
