#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/MeshLook.h"
#include "game/Generic/EnumClass.h"
#include "game/player/IGameCharacter.h"

namespace Generic {

class Worker;

// A machine's input or output point: a trigger volume on the floor with a coloured panel. It only
// decides whether the character who walked in may be served and hands it to the machine through
// the callbacks the machine set. A worker is set vacant after every contact, except when the
// output's shop section is still locked: it then keeps working until its own idle timer frees it.
class MachineTrigger : public engine::Behaviour {
 public:
  static constexpr int kShopLockedNotification = 6;

  TriggerType type = TriggerType::input;
  // Input: the raw kind accepted. Output: the hand marker a character must show (none while not
  // harvesting), so that nobody takes goods with a tool in the hand.
  Holding_item item = Holding_item::none;
  engine::Ref<engine::MeshLook> boxPanel;  // painted by the machine's UpdateUI
  int index = 0;                           // output group, set by the machine
  bool isCheckShopUnlock = false;
  int shopUnlockIndex = 0;

  std::function<void(Holding_item, IGameCharacter&)> OnTriggerDetection;
  std::function<void(int, IGameCharacter&)> OnTriggerDetection_output;

  void PlayerTrigger();
  void workerTrigger(Worker& worker);

  static void describe(engine::TypeDescriber<MachineTrigger>& d);

 protected:
  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  // Input: whether the character is loaded and carries the accepted kind.
  bool canFeed(Player_stat stat, IGameCharacter& character) const;
  // True (and the player told) while the output's shop section is locked.
  bool shopLocked(bool isPlayer) const;
  void deliver(IGameCharacter& character);
};

}  // namespace Generic
