/*
 * Shows a hint object once and records that in a saved flag, which is read afresh on each call.
 */
#include "game/guidance/TutorialObjectHandler.h"

#include "game/Generic/Playerprefs_wrapper.h"

namespace Generic {

const std::string& TutorialObjectHandler::PreferenceKey() const {
  return preferenceKey_.get(gameObject().name(), playerprefs_name);
}

// The default of true makes a flag that was never saved mean "not shown yet".
bool TutorialObjectHandler::IsTutorial() const { return Playerprefs_wrapper::GetBool(PreferenceKey(), true); }

void TutorialObjectHandler::IsTutorial(bool value) { Playerprefs_wrapper::SetBool(PreferenceKey(), value); }

void TutorialObjectHandler::Enabletutorial() {
  if (!IsTutorial()) return;
  // Saved before showing, so the one chance is used up even when tutorialObj is unassigned.
  IsTutorial(false);
  if (tutorialObj) tutorialObj->setActive(true);
}

void TutorialObjectHandler::describe(engine::TypeDescriber<TutorialObjectHandler>& d) {
  d.field("playerprefs_name", &TutorialObjectHandler::playerprefs_name)
      .field("tutorialObj", &TutorialObjectHandler::tutorialObj)
      .method("Enabletutorial", &TutorialObjectHandler::Enabletutorial);
}

WOOLWOOD_COMPONENT(TutorialObjectHandler)

}  // namespace Generic
