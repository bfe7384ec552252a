/*
 * Drives a hired worker through two loops that meet in workerState. A repeating task check picks a
 * destination while the worker is vacant, and the per-frame update stops it on arrival, chooses
 * its animation and times how long it stands. Taking a task sets the state to working, which
 * silences the check until MarkVacant or the standing-still limit clears it. Init has to come
 * first, since walking, delivering and the frame update do nothing without the components it
 * fetches.
 */
#include "game/staff/Worker.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Types.h"
#include "game/player/CarryingAnimation.h"
#include "game/rooms/RoomEmployeeController.h"
#include "game/startup/GameManager.h"

namespace Generic {

void Worker::Init() {
  agent = gameObject().getComponent<engine::NavAgent>();
  stackController = gameObject().getComponent<StackController>();
}

void Worker::SetDestination(engine::Transform* destination) {
  // Stored before the agent is tested, so a null destination clears the old one and update no
  // longer turns the worker towards it.
  currentDestination = destination;
  engine::NavAgent* walker = agent.get();
  if (!walker || !destination) return;
  walker->setStopped(false);  // released, so a worker stopped on arrival walks on
  walker->setDestination(destination->position());
}

void Worker::AssignProperties() {
  workerState = WorkerState::vacant;
  workerCurrentState.currentStat = Player_stat::normal;
  workerCurrentState.currentHoldingItem = Holding_item::none;
  workerCurrentState.DisableAllHoldingItems();
  // Cleared before the search, so a failed lookup leaves no room from an earlier call;
  // CheckForNewTask then returns without choosing anything.
  roomManger = nullptr;
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->data_holder) return;
  for (const RoomData& room : manager->data_holder->RoomDatas) {
    if (room.roomName != roomType) continue;
    roomManger = room.room;
    break;
  }
  // Cancelling first keeps a second call from running two checks side by side. The string has to
  // match the method name registered in describe.
  cancelInvoke("CheckForNewTask");
  invokeRepeating("CheckForNewTask", kTaskCheckPeriod, kTaskCheckPeriod);
}

void Worker::CheckForNewTask() {
  if (workerState == WorkerState::working) return;
  RoomEmployeeController* chooser = roomManger ? roomManger->employeeController.get() : nullptr;
  if (!chooser) return;
  engine::Transform* destination = nullptr;
  if (workerCurrentState.currentStat == Player_stat::holding) {
    destination = chooseDelivery(*chooser);
  } else {
    destination = chooser->TaskAvailavilityCheck();
    // Only a found task makes the worker busy. On the way to its resting place it stays vacant, so
    // the next check can still redirect it.
    if (destination) takeTask();
  }
  if (!destination) destination = defaultDestination.get();
  SetDestination(destination);
}

// A delivery for one of the carried kinds (a kind carried twice is twice as likely); a destination
// the worker already stands at cannot serve it again, so the load goes to a bin.
engine::Transform* Worker::chooseDelivery(RoomEmployeeController& chooser) {
  StackController* stack = stackController.get();
  if (!stack || stack->itemType_list.empty()) return nullptr;
  const int pick = world().random().range(0, static_cast<int>(stack->itemType_list.size()));
  const Holding_item kind = stack->itemType_list[static_cast<std::size_t>(pick)];
  engine::Transform* destination = chooser.TaskAvailavilityCheck(kind);
  if (!destination) return nullptr;
  // Taken before the distance test, so a trip to the bin counts as work too.
  takeTask();
  const float distance = glm::distance(destination->position(), transform().position());
  // A worker 0.6 from the destination is sent to the bin; at exactly 1.0 the delivery goes ahead.
  if (distance < kTooCloseToDeliver) {
    engine::Log::info(std::to_string(distance));
    return chooser.GetBinPosition();
  }
  return destination;
}

void Worker::update() {
  engine::NavAgent* walker = agent.get();
  if (!walker || !walker->isActiveAndEnabled()) return;
  if (walker->remainingDistance() < kArrivalDistance) {
    walker->setStopped(true);
    if (currentDestination) transform().setRotation(currentDestination->rotation());
  }
  if (glm::length(walker->velocity()) >= kWalkingSpeed) {
    SetAnimation(AnimationType_MainCharacter::Walking);
    timer = 0.0f;  // only standing still without a break counts
    return;
  }
  SetAnimation(AnimationType_MainCharacter::idle);
  // A vacant worker may rest for as long as it likes; the count below grows only during a task.
  if (workerState != WorkerState::working) return;
  timer += world().time().deltaTime();
  if (timer >= kStandingStillLimit) {
    workerState = WorkerState::vacant;
    timer = 0.0f;
  }
}

void Worker::takeTask() {
  workerState = WorkerState::working;
  timer = 0.0f;
}

void Worker::SetAnimation(AnimationType_MainCharacter animType) {
  // The carrying form follows currentStat, not the stack's contents, so code that fills or empties
  // the stack must keep that stat in step through setCharcterStat.
  const bool holding = workerCurrentState.currentStat == Player_stat::holding;
  SetAnimation(enumValue(CarryingAnimation(animType, holding)));
}

void Worker::SetAnimation(int animValue) {
  if (engine::Animator* animator = anim.get()) animator->setInteger(animVal_, animValue);
}

void Worker::MarkVacant(engine::GameObject& object) {
  // Only the state changes here: the next task check picks the new destination, and takeTask
  // resets the timer.
  if (Worker* worker = object.getComponent<Worker>()) worker->workerState = WorkerState::vacant;
}

void Worker::describe(engine::TypeDescriber<Worker>& d) {
  d.field("agent", &Worker::agent)
      .field("anim", &Worker::anim)
      .field("workerCurrentState", &Worker::workerCurrentState)
      .field("stackController", &Worker::stackController)
      .field("currentDestination", &Worker::currentDestination)
      .field("workerState", &Worker::workerState)
      .field("roomType", &Worker::roomType)
      .field("roomManger", &Worker::roomManger)
      .field("defaultDestination", &Worker::defaultDestination)
      .field("timer", &Worker::timer)
      .field("totalTime", &Worker::totalTime)
      .method("Init", &Worker::Init)
      .method("AssignProperties", &Worker::AssignProperties)
      .method("CheckForNewTask", &Worker::CheckForNewTask);
}

WOOLWOOD_COMPONENT(Worker)

}  // namespace Generic
