#include "game/staff/Worker.h"

#include "game/startup/GameManager.h"

namespace Generic {

void Worker::Init() {
  agent = gameObject().getComponent<engine::NavAgent>();
  stackController = gameObject().getComponent<StackController>();
}

void Worker::SetDestination(engine::Transform* destination) {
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
  roomManger = nullptr;
  GameManager* manager = GameManager::Instance();
  if (!manager || !manager->data_holder) return;
  for (const RoomData& room : manager->data_holder->RoomDatas) {
    if (room.roomName != roomType) continue;
    roomManger = room.room;
    return;
  }
}

void Worker::SetAnimation(AnimationType_MainCharacter animType) {
  const bool holding = workerCurrentState.currentStat == Player_stat::holding;
  AnimationType_MainCharacter shown = animType;
  if (animType == AnimationType_MainCharacter::idle && holding)
    shown = AnimationType_MainCharacter::idle_holding;
  if (animType == AnimationType_MainCharacter::Walking && holding)
    shown = AnimationType_MainCharacter::walking_holding;
  SetAnimation(enumValue(shown));
}

void Worker::SetAnimation(int animValue) {
  if (engine::Animator* animator = anim.get()) animator->setInteger("anim_val", animValue);
}

void Worker::MarkVacant(engine::GameObject& object) {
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
      .method("AssignProperties", &Worker::AssignProperties);
}

WOOLWOOD_COMPONENT(Worker)

}  // namespace Generic
