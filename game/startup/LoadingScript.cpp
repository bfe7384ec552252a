/*
 * Shows a loading progress value in the log, the label and the fill bar, skipping a widget that is
 * not set.
 */
#include "game/startup/LoadingScript.h"

#include <string>

#include "engine/core/Log.h"

namespace Generic {

void LoadingScript::UpdateUI(float val) {
  engine::Log::info(std::to_string(val));
  // The cast drops the fraction: 0.999 still reads 99%.
  if (loadintext) loadintext->setText("Loading.." + std::to_string(static_cast<int>(val * 100)) + "%");
  if (fillImage) fillImage->setFillAmount(val);
}

void LoadingScript::describe(engine::TypeDescriber<LoadingScript>& d) {
  d.field("loadintext", &LoadingScript::loadintext).field("fillImage", &LoadingScript::fillImage);
}

WOOLWOOD_COMPONENT(LoadingScript)

}  // namespace Generic
