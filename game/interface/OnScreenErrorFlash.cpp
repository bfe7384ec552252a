/*
 * Disables the label component once at start, if one is set, so that its scene text does not show.
 */
#include "game/interface/OnScreenErrorFlash.h"

namespace Generic {

void OnScreenErrorFlash::start() {
  if (_text) _text->setEnabled(false);
}

void OnScreenErrorFlash::AnimateWithError(const std::string& /*error*/) {}

void OnScreenErrorFlash::describe(engine::TypeDescriber<OnScreenErrorFlash>& d) {
  d.field("_text", &OnScreenErrorFlash::_text);
}

WOOLWOOD_COMPONENT(OnScreenErrorFlash)

}  // namespace Generic
