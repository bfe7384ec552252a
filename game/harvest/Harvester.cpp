/*
 * Passes each request on to whichever character is held, the player or a worker. The references
 * are tested on every call, so a Harvester that is empty or has lost its character does nothing
 * and gives a null transform.
 */
#include "game/harvest/Harvester.h"

#include "engine/core/GameObject.h"

namespace Generic {

engine::Transform* Harvester::transform() const {
  if (player_) return &player_->transform();
  if (worker_) return &worker_->transform();
  return nullptr;
}

void Harvester::SetHoldingItem(Holding_item item) const {
  if (player_) player_->PlayerCurrentStat.SetHoldingItem(item);
  if (worker_) worker_->workerCurrentState.SetHoldingItem(item);
}

void Harvester::SetAnimation(AnimationType_MainCharacter animType) const {
  if (player_) player_->SetAnimation(animType);
  if (worker_) worker_->SetAnimation(animType);
}

void Harvester::SetMovement(bool free) const {
  if (player_) player_->playerMovement = free;
  // A worker may have no agent, in which case there is nothing to switch.
  if (worker_ && worker_->agent) worker_->agent->setEnabled(free);
}

void Harvester::MarkVacant() const {
  if (worker_) worker_->workerState = WorkerState::vacant;
}

}  // namespace Generic
