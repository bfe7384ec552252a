/*
 * Runs a shearing area as a repeating cycle. A growth report picks a grown sub-room, and the area
 * opens once no heap is left lying. The trigger handler then accepts one character, closes the
 * area and hands the character through startHarvest() to the walk, whose callback onArrival()
 * starts the shearing() routine. That routine shows the new heap and finishes in endHarvest(),
 * which acts on a growth report held back meanwhile. Player and worker share this path through
 * harvester_; alreadyTrigger turns away further characters while harvesting_ holds back further
 * reports.
 */
#include "game/harvest/SheepAreaController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/guidance/NotificationHandler.h"
#include "game/harvest/HarvestAreaRules.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
// An unassigned reference is skipped, so an area without a marker or a particle effect still runs.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}
}  // namespace

// The area starts closed and stays so until a growth report reaches CheckForCollectingObjects().
void SheepAreaController::awake() {
  if (boxCollider) boxCollider->setEnabled(false);
  setActive(harvestWeaponToActive, false);
  setActive(shreaddingParticleEffect, false);
}

// During a harvest the report only leaves its sub-room marked grown; choosing again now would
// re-open the area under the harvester and fell a different tree than the one being cut.
void SheepAreaController::OnGrowthAreaComplete() {
  engine::Log::info("new area ready to harvest");
  if (harvesting_) {
    reportWaiting_ = true;
    return;
  }
  // A report that comes while the area stands open but unused draws again and may replace the
  // earlier choice: with two grown sheep, either has an even chance.
  SubRoomAreaManager* chosen = ChooseGrownSubRoom(world(), gameObject().name(), subAeras);
  if (!chosen) return;
  randomReadyToHarvest_SubRoom = chosen;
  CheckForCollectingObjects();
}

void SheepAreaController::CheckForCollectingObjects() {
  // With two heaps lying, emptying one runs this method again, and it returns here as long as the
  // other is still active and enabled.
  if (HeapsStillLying(pick_obj, *this, &SheepAreaController::CheckForCollectingObjects)) return;
  if (boxCollider) boxCollider->setEnabled(true);
  setActive(harvestWeaponToActive, true);
  alreadyTrigger = false;
}

bool SheepAreaController::harvestBlocked() const {
  return HarvestBlocked(randomReadyToHarvest_SubRoom.get(), alreadyTrigger);
}

// The volume closes at once, so a second character arriving during the walk finds nothing to do.
void SheepAreaController::accept() {
  alreadyTrigger = true;
  setActive(harvestWeaponToActive, false);
  if (boxCollider) boxCollider->setEnabled(false);
}

void SheepAreaController::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& entering = other.gameObject();
  engine::Log::info(entering.tag());
  if (entering.compareTag("mainCharacter")) {
    MainCharacterCotroller* character = entering.getComponent<MainCharacterCotroller>();
    if (!character) return;
    // Tested before harvestBlocked(), so a player who is not in the normal state gets the
    // notification even when there is nothing to shear. A worker in that position is turned away
    // silently.
    if (character->PlayerCurrentStat.currentStat != Player_stat::normal) {
      GameManager* manager = GameManager::Instance();
      if (manager && manager->notificationHandler)
        manager->notificationHandler->ShowNotification(kStackNotEmptyNotification,
                                                       notificationType::speechBubble);
      return;
    }
    if (harvestBlocked()) return;
    accept();
    PlayPlayerAnimation();
  } else if (entering.compareTag("Worker")) {
    Worker* worker = entering.getComponent<Worker>();
    if (!worker || worker->workerCurrentState.currentStat != Player_stat::normal || harvestBlocked()) return;
    accept();
    PlayWorkerAnimation(*worker);
  }
}

void SheepAreaController::PlayPlayerAnimation() {
  GameManager* manager = GameManager::Instance();
  // The harvester is the manager's player_main, not the character found on the entering collider.
  player = manager ? manager->player_main : nullptr;
  if (!player) return;
  startHarvest(Harvester(player.get()));
}

void SheepAreaController::PlayWorkerAnimation(Worker& worker) { startHarvest(Harvester(&worker)); }

void SheepAreaController::startHarvest(Harvester harvester) {
  harvester_ = harvester;
  SubRoomAreaManager* sheep = randomReadyToHarvest_SubRoom.get();
  if (!sheep) return;
  // Set before the walk begins, so a report arriving during those 0.5 s already waits and cannot
  // swap the sheep the character is heading for.
  harvesting_ = true;
  // Passing *this lets the walk drop the callback if the area is destroyed on the way; the lambda
  // holds a bare pointer to it.
  WalkToHarvestSpot(harvester_, *sheep, kWalkSeconds, *this, [this] { onArrival(); });
}

void SheepAreaController::onArrival() {
  if (harvester_.isPlayer() && cuttingSound) cuttingSound->Play_sound();
  harvester_.SetAnimation(playerAnim);
  SubRoomAreaManager* sheep = randomReadyToHarvest_SubRoom.get();
  if (sheep) {
    harvester_.SetHoldingItem(sheep->holdingItem);
    sheep->SetAnim(state);
  }
  setActive(shreaddingParticleEffect, true);
  startRoutine(shearing());
}

engine::Routine SheepAreaController::shearing() {
  // Read once, before the wait. A missing sub-room gives 0, so the routine still goes on to free
  // the character.
  const float harvestTime =
      randomReadyToHarvest_SubRoom ? randomReadyToHarvest_SubRoom->itemHarvestTime : 0.0f;
  co_await engine::WaitForSeconds{harvestTime};
  // Movement returns before the drop wait, so the character can already leave 0.2 s before the
  // heap appears.
  harvester_.SetMovement(true);
  harvester_.SetAnimation(AnimationType_MainCharacter::idle);
  harvester_.SetHoldingItem(Holding_item::none);
  if (boxCollider) boxCollider->setEnabled(false);
  if (randomReadyToHarvest_SubRoom) randomReadyToHarvest_SubRoom->TriggerGrowth();
  setActive(shreaddingParticleEffect, false);
  if (harvester_.isPlayer() && cuttingSound) cuttingSound->Stop_sound();
  if (randomReadyToHarvest_SubRoom) randomReadyToHarvest_SubRoom->SetAnim(onHarvestCompleteFall);

  // The heap comes 0.2 s after the shearing ends. With an itemHarvestTime of 3 s, that is 0.5 + 3
  // + 0.2 = 3.7 s after the walk began.
  co_await engine::WaitForSeconds{kDropSeconds};
  if (SubRoomAreaManager* sheep = randomReadyToHarvest_SubRoom.get()) {
    setActive(sheep->harvestItem, false);
    setActive(sheep->harvestStackObject, true);
    if (harvester_.isPlayer() && fallSound) fallSound->Play_sound();
    GameManager* manager = GameManager::Instance();
    // The extra object appears only for a sub-room with two harvest items whose roomToUnlock is
    // still locked; without a manager it is left as it is.
    if (sheep->isTwoHarvestItems && manager && !manager->GetUnlockStatOfRoom(sheep->roomToUnlock))
      setActive(sheep->harvestItemOnjectOnCheck, true);
  }
  // A worker keeps its working state: its own idle timer releases it.
  if (randomReadyToHarvest_SubRoom) randomReadyToHarvest_SubRoom->TriggerGrowth();
  endHarvest();
}

void SheepAreaController::endHarvest() {
  // Must be cleared before OnGrowthAreaComplete() is called below, which would otherwise just set
  // reportWaiting_ again and return.
  harvesting_ = false;
  if (!reportWaiting_) return;
  // One flag stands for however many reports came in: three during a shearing lead to a single new
  // choice, made among the sub-rooms grown by now.
  reportWaiting_ = false;
  OnGrowthAreaComplete();
}

void SheepAreaController::describe(engine::TypeDescriber<SheepAreaController>& d) {
  d.field("subAeras", &SheepAreaController::subAeras)
      .field("randomReadyToHarvest_SubRoom", &SheepAreaController::randomReadyToHarvest_SubRoom)
      .field("boxCollider", &SheepAreaController::boxCollider)
      .field("harvestWeaponToActive", &SheepAreaController::harvestWeaponToActive)
      .field("playerAnim", &SheepAreaController::playerAnim)
      .field("state", &SheepAreaController::state)
      .field("onHarvestCompleteFall", &SheepAreaController::onHarvestCompleteFall)
      .field("shreaddingParticleEffect", &SheepAreaController::shreaddingParticleEffect)
      .field("pick_obj", &SheepAreaController::pick_obj)
      .field("alreadyTrigger", &SheepAreaController::alreadyTrigger)
      .field("cuttingSound", &SheepAreaController::cuttingSound)
      .field("fallSound", &SheepAreaController::fallSound)
      .field("player", &SheepAreaController::player)
      .method("PlayPlayerAnimation", &SheepAreaController::PlayPlayerAnimation)
      .method("CheckForCollectingObjects", &SheepAreaController::CheckForCollectingObjects);
}

WOOLWOOD_COMPONENT(SheepAreaController)

}  // namespace Generic
