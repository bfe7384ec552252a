#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/guidance/TutorialObject.h"
#include "game/sales/CashBoxTrigger.h"

namespace Generic {

// The guided first loop of play: one marker after another, each shown until it is done, then the
// next 1.2 seconds later. The step is saved ("tutorialCurrentIndex"), so a restart resumes it, and
// "tutorial" marks the whole sequence as finished for good.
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

  // The current step, read and written straight in the saved preferences.
  int CurrentTutorialIndex() const;
  void CurrentTutorialIndex(int value);
  // The tutorial finished in this run or an earlier one.
  static bool IsFinished();

  // Starts or resumes the sequence at the saved step; at every start of the game scene.
  void init();
  // Shows only the current step's marker (or finishes once past the last one).
  void ActiveCurrentTutorialArrow();
  // The current step is done: the next one follows after kNextStepDelay.
  void OnTutorialBoxTrigger();

  static void describe(engine::TypeDescriber<TutorialController>& d);

 protected:
  void start() override;

 private:
  void hideMarkers();
  void finish();
};

}  // namespace Generic
