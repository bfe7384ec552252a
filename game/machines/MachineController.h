#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/WorldLabel.h"
#include "game/Generic/EnumClass.h"
#include "game/Generic/NamedKey.h"
#include "game/audio/LoopSFXController.h"
#include "game/machines/MachineElements.h"
#include "game/machines/MachineTrigger.h"
#include "game/machines/PickUpObejctDataClass.h"

namespace Generic {

class IGameCharacter;

// A production machine: raw items fed at its input point show in its input slots, and one timed
// cycle per raw item turns it into a finished item in a random free output slot, while raw items
// remain and output slots are free. The goods are taken at the output point (or, in a machine with
// output groups, at each group's own point) onto the character's stack, as far as it has room.
//
// The output points stay hidden after the machine is switched on until its production first
// finishes. Slots are not saved; only the one-time hint flag is ("<object name>machine").
class MachineController : public engine::Behaviour {
 public:
  static constexpr int kMachineFullNotification = 1;

  engine::Ref<MachineTrigger> input_trigger;
  engine::Ref<MachineTrigger> output_trigger;  // single-output machine
  engine::Ref<engine::Animator> machine_Anim;  // bool "GeneratingItem" while a cycle runs
  std::vector<engine::Ref<engine::GameObject>> machine_objects;
  engine::Ref<engine::GameObject> machine_log;  // the raw item inside the machine while it works
  engine::Ref<engine::GameObject> logs;
  bool isLogAvailable = false;
  int machineAnimRepeatCount = 4;
  float machineAnimTimeInSec = 216.0f;  // seconds of one cycle
  // Every output slot (of all groups, in a machine with groups); shown means it holds a good.
  std::vector<engine::Ref<engine::GameObject>> pickupItems;
  int pickUpItemCount = 0;                  // shown slots of pickupItems
  std::vector<Holding_item> holding_Items;  // kind given for each slot (single-output machine)
  // Shown inside the machine while an item is finished: index 0 for a chair, 1 for anything else.
  std::vector<engine::Ref<engine::GameObject>> holding_Items_machineObject;
  bool checkForMachineObject = false;
  bool isMachineElements = false;
  std::vector<MachineElements> ElementsList;
  std::vector<engine::Ref<engine::GameObject>> inputRaw_itemes;  // input slots; shown means filled
  engine::Ref<engine::WorldLabel> inputText;
  engine::Ref<engine::WorldLabel> outputText;
  bool isMoreThenOne = false;  // output groups instead of one output point
  std::vector<PickUpObejctDataClass> machinePickUpObjects;
  bool isTutorial = false;
  engine::Ref<engine::GameObject> tutorialObj;
  engine::Ref<LoopSFXController> machineSound;
  int temp_machineAnimCount = 0;
  bool isMachineRunning = false;

  // The one-time hint flag, true until production has first finished.
  bool IsTutorial() const;
  void IsTutorial(bool value);

  int GetNonActiveRawObjectCount() const;
  void OnInputTrigger(Holding_item item, IGameCharacter& character);
  void OnOutputTrigger(Holding_item item, IGameCharacter& character);
  void OnOutputTrigger_multiIndex(int index, IGameCharacter& character);
  engine::Routine StartMachineAnim();
  void UpdateUI();

  static void describe(engine::TypeDescriber<MachineController>& d);

 protected:
  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  int shownInputCount() const;
  // Moves the goods of `slots` (kinds by index in `kinds`) onto the character's stack.
  void takeGoods(const std::vector<engine::Ref<engine::GameObject>>& slots,
                 const std::vector<Holding_item>& kinds, IGameCharacter& character);
  void continueProduction();
  // A hidden slot of pickupItems, each equally likely; null when every slot is shown.
  // Where the finished item goes: a free output slot, preferring slots whose goods can be taken
  // today (their shelf is open), so a machine does not fill up with goods nobody can sell yet.
  engine::GameObject* chooseFreeSlot();
  // The output point that hands out the goods of `slot` (its group's, or the single one).
  const MachineTrigger* outputPointOf(const engine::GameObject& slot) const;
  void showHintOnce();
  void showMachineObject(const engine::GameObject& slot);
  void finishProduction();
  void setOutputPointsShown(bool shown);
  void setGenerating(bool on);
  void paint(MachineTrigger* point, engine::WorldLabel* label,
             const std::vector<engine::Ref<engine::GameObject>>& slots);
  const std::string& tutorialKey() const { return tutorialKey_.get(gameObject().name(), "machine"); }
  mutable NamedKey tutorialKey_;

  // Scratch kept for its capacity, so that feeding and running the machine allocates nothing.
  std::vector<engine::GameObject*> freeSlots_;
  std::vector<engine::GameObject*> freeSellableSlots_;
  std::string logLine_;
};

}  // namespace Generic
