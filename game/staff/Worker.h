#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/EnumClass.h"
#include "game/player/IGameCharacter.h"
#include "game/player/StackController.h"
#include "game/rooms/RoomManger.h"
#include "game/staff/Worker_currentStat.h"

namespace Generic {

// A hired hand who belongs to one room: walks on the floor with its own agent and carries items in
// its own stack, like the player. The staff generator places it, sets its room and resting place
// and calls AssignProperties; the trigger volumes it walks into do the work and make it vacant
// again. Its capacity is its stack's maxLimit, raised by one per upgrade.
//
// Every 1.5 s a vacant worker asks its room for the next destination (something to fetch with empty
// hands, somewhere to deliver with full ones) and walks there; with nothing to do it rests at its
// default destination. Standing still while working for 8 s on end frees it, so a destination that
// never serves it cannot hold it for ever; walking or a new task starts that count again.
class Worker : public engine::Behaviour, public IGameCharacter {
 public:
  engine::Ref<engine::NavAgent> agent;  // taken from the own object by Init
  engine::Ref<engine::Animator> anim;   // int "anim_val" selects the animation
  Worker_currentStat workerCurrentState;
  engine::Ref<StackController> stackController;  // taken from the own object by Init
  engine::Ref<engine::Transform> currentDestination;
  WorkerState workerState = WorkerState::none;
  Room_name roomType = Room_name::treeArea;
  engine::Ref<RoomManger> roomManger;                 // found from roomType by AssignProperties
  engine::Ref<engine::Transform> defaultDestination;  // where it waits with nothing to do
  float timer = 0.0f;                                 // seconds standing still on end while working
  float totalTime = 8.0f;                             // designer value; nothing reads it

  // Takes the agent and the stack from the worker's own object.
  void Init();
  // Walks to `destination` (kept as currentDestination); a missing destination or a switched-off
  // agent leaves the worker where it is.
  void SetDestination(engine::Transform* destination);
  // Vacant and empty-handed, with every hand object hidden; finds the room's manager in the game
  // manager's room records (none when no record of roomType names one) and starts the task check.
  void AssignProperties();
  // One task decision: where to walk next (nothing while working).
  void CheckForNewTask();
  // Shows `animType`, idle and walking in their carrying forms while the stack holds items.
  void SetAnimation(AnimationType_MainCharacter animType);
  void SetAnimation(int animValue);

  static constexpr double kTaskCheckPeriod = 1.5;
  static constexpr float kArrivalDistance = 0.15f;
  static constexpr float kWalkingSpeed = 0.05f;
  static constexpr float kStandingStillLimit = 8.0f;
  static constexpr float kTooCloseToDeliver = 1.0f;

  // A trigger volume has served the worker on `object` (if it is one): it may take a new task.
  static void MarkVacant(engine::GameObject& object);

  StackController* getStackController() override { return stackController.get(); }
  void setCharcterStat(Player_stat stat) override { workerCurrentState.currentStat = stat; }
  std::string getTag() override { return gameObject().tag(); }

  static void describe(engine::TypeDescriber<Worker>& d);

 protected:
  void update() override;

 private:
  engine::Transform* chooseDelivery(RoomEmployeeController& chooser);
  // Working from now on, with a fresh standing-still count.
  void takeTask();

  engine::AnimatorParameter animVal_{"anim_val"};  // set every frame: found once per animator
};

}  // namespace Generic
