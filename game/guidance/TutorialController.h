#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/guidance/TutorialObject.h"
#include "game/sales/CashBoxTrigger.h"

namespace Generic {

// The guided first loop of play: one marker after another, each shown until it is done, then the
// next 1.2 seconds later (a done marker goes at once). The step is saved ("tutorialCurrentIndex"),
// so a restart resumes it, and "tutorial" marks the whole sequence as finished for good.
//
// The starter cash box is the player's first money, so a game must never lose it: the box is out
// whenever it has not paid yet, at any step and after any restart, and the step that leads to it
// (cashBoxStep) is done only once the box has paid, even if its marker was reached first. A save
// past that step with the box unpaid resumes at it.
class TutorialController : public engine::Behaviour {
 public:
  static constexpr const char* kIndexKey = "tutorialCurrentIndex";
  static constexpr const char* kFinishedKey = "tutorial";
  static constexpr const char* kFinishedValue = "123";
  static constexpr const char* kCompleteEvent = "tutorial_complete";
  static constexpr double kNextStepDelay = 1.2;

  bool isTutorialActive = false;
  engine::Ref<TutorialObject> tutorialObject;
  std::vector<engine::Ref<TutorialObject>> tutorialPosList;  // the markers in step order
  engine::Ref<CashBoxTrigger> cashBoxTrigger;
  // The step whose marker leads to the cash box; -1 when no step does.
  int cashBoxStep = -1;

  // The current step, read and written straight in the saved preferences.
  int CurrentTutorialIndex() const;
  void CurrentTutorialIndex(int value);
  // The tutorial finished in this run or an earlier one.
  static bool IsFinished();

  // Starts or resumes the sequence at the saved step; at every start of the game scene.
  void init();
  // Shows only the current step's marker (or finishes once past the last one).
  void ActiveCurrentTutorialArrow();
  // The current step is done: its marker goes and the next one follows after kNextStepDelay (the
  // cash box's step waits for the box).
  void OnTutorialBoxTrigger();
  // The cash box has paid: a cash box step waiting for it is done now.
  void OnCashBoxCollected();

  static void describe(engine::TypeDescriber<TutorialController>& d);

 protected:
  void start() override;

 private:
  void hideMarkers();
  void finish();
  void showCashBoxUntilPaid();
  // The saved step, moved back to the cash box's step while the box has not paid.
  int resumeIndex();
  void nextStepLater();

  bool waitingForCashBox_ = false;
};

}  // namespace Generic
