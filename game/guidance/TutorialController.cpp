/*
 * Moves the player through the markers of tutorialPosList by a step number held in the saved
 * preferences. init picks the step to resume and gives the markers their actions; a marker that is
 * done calls OnTutorialBoxTrigger, and after a delay nextStepLater saves the next step and shows
 * its marker. The cash box's step may pause until OnCashBoxCollected. The step is read back from
 * the preferences each time, so a change has to be saved before the next method runs.
 */
#include "game/guidance/TutorialController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
// The shop sections' unlock chain, reached by name on the manager's controller.
void callShopChain(const char* method) {
  GameManager* manager = GameManager::Instance();
  if (manager && manager->shopUnlockController) manager->shopUnlockController->callMethod(method);
}
}  // namespace

int TutorialController::CurrentTutorialIndex() const {
  const int saved = engine::PreferenceStore::current().getInt(kIndexKey, 0);
  if (saved >= 0) return saved;
  // A damaged save must not point before the first marker.
  engine::Log::warning("tutorial: saved step " + std::to_string(saved) + " is negative; starting at 0");
  return 0;
}

void TutorialController::CurrentTutorialIndex(int value) {
  engine::PreferenceStore::current().setInt(kIndexKey, value);
}

// Only the key's presence counts, not its value.
bool TutorialController::IsFinished() { return engine::PreferenceStore::current().hasKey(kFinishedKey); }

// init has to run after this, or the marker and the box it shows would be hidden again.
void TutorialController::start() {
  isTutorialActive = false;
  hideMarkers();
  if (cashBoxTrigger) cashBoxTrigger->gameObject().setActive(false);
}

void TutorialController::init() {
  showCashBoxUntilPaid();
  if (IsFinished()) {
    callShopChain("CheckForEnableObject");
  } else {
    const int index = resumeIndex();
    // With five markers the steps are 0 to 4, so a saved 5 means the last one was done.
    if (index >= static_cast<int>(tutorialPosList.size())) {
      finish();
      return;
    }
    // The box, once paid, has asked for the first shelf; a restart asks again.
    if (index >= 2 || CashBoxTrigger::IsCollected()) callShopChain("EnableNextUnlockObject");
    // Set before the marker is shown: a UI marker that is enabled while this is false hides itself
    // at once.
    isTutorialActive = true;
    ActiveCurrentTutorialArrow();
  }
  engine::Ref<TutorialController> self(this);
  for (engine::Ref<TutorialObject>& marker : tutorialPosList) {
    if (!marker) continue;
    // A marker clears its action before running it, so each one reports once per init. The
    // reference is checked because the marker may outlive the controller.
    marker->triggerAction = [self] {
      if (self) self->OnTutorialBoxTrigger();
    };
  }
}

void TutorialController::showCashBoxUntilPaid() {
  if (cashBoxTrigger && !CashBoxTrigger::IsCollected()) cashBoxTrigger->gameObject().setActive(true);
}

int TutorialController::resumeIndex() {
  const int index = CurrentTutorialIndex();
  if (cashBoxStep < 0 || index <= cashBoxStep || CashBoxTrigger::IsCollected()) return index;
  engine::Log::warning("tutorial: saved step " + std::to_string(index) +
                       " is past the cash box, which has not paid; back to step " +
                       std::to_string(cashBoxStep));
  // Saved too, because ActiveCurrentTutorialArrow reads the preferences, not this result. With
  // cashBoxStep 1 and saved step 3, an unpaid box brings both back to 1.
  CurrentTutorialIndex(cashBoxStep);
  return cashBoxStep;
}

void TutorialController::ActiveCurrentTutorialArrow() {
  hideMarkers();
  const int index = CurrentTutorialIndex();
  if (index >= static_cast<int>(tutorialPosList.size())) {
    finish();
    return;
  }
  if (TutorialObject* marker = tutorialPosList[static_cast<std::size_t>(index)].get())
    marker->gameObject().setActive(true);
  else
    engine::Log::error("tutorial: marker " + std::to_string(index) + " is missing");
}

void TutorialController::OnTutorialBoxTrigger() {
  // The step leading to the box is not done before the box has paid: its marker stays.
  if (CurrentTutorialIndex() == cashBoxStep && !CashBoxTrigger::IsCollected()) {
    // The marker's action is used up by now, so reaching it again reports nothing; this flag lets
    // OnCashBoxCollected finish the step.
    waitingForCashBox_ = true;
    return;
  }
  nextStepLater();
}

void TutorialController::OnCashBoxCollected() {
  // A box paid before its marker is reached changes nothing here; the marker then passes the check
  // in OnTutorialBoxTrigger.
  if (!waitingForCashBox_) return;
  waitingForCashBox_ = false;
  nextStepLater();
}

void TutorialController::nextStepLater() {
  hideMarkers();
  engine::Ref<TutorialController> self(this);
  engine::TweenSystem::of(world()).delayedCall(kNextStepDelay, [self] {
    if (!self) return;
    // The step is saved only after the delay, so quitting during it resumes at the same step.
    self->CurrentTutorialIndex(self->CurrentTutorialIndex() + 1);
    self->ActiveCurrentTutorialArrow();
  });
}

void TutorialController::hideMarkers() {
  for (engine::Ref<TutorialObject>& marker : tutorialPosList)
    if (marker) marker->gameObject().setActive(false);
}

void TutorialController::finish() {
  isTutorialActive = false;
  // Finishing counts once: a late step completion after the flag is saved sends nothing again.
  if (IsFinished()) return;
  engine::PreferenceStore::current().setString(kFinishedKey, kFinishedValue);
  engine::Analytics::of(world()).sendDesignEvent(kCompleteEvent);
}

void TutorialController::describe(engine::TypeDescriber<TutorialController>& d) {
  d.field("isTutorialActive", &TutorialController::isTutorialActive)
      .field("tutorialObject", &TutorialController::tutorialObject)
      .field("tutorialPosList", &TutorialController::tutorialPosList)
      .field("cashBoxTrigger", &TutorialController::cashBoxTrigger)
      .field("cashBoxStep", &TutorialController::cashBoxStep)
      .method("init", &TutorialController::init)
      .method("ActiveCurrentTutorialArrow", &TutorialController::ActiveCurrentTutorialArrow)
      .method("OnTutorialBoxTrigger", &TutorialController::OnTutorialBoxTrigger);
}

WOOLWOOD_COMPONENT(TutorialController)

}  // namespace Generic
