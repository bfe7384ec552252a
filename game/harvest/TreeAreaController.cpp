/*
 * Drives a felling area from growth report to fallen tree and back. A report chooses a grown
 * sub-room and opens the area when no heap lies there; the first suitable character to enter is
 * led to the tree, and onArrival() starts two routines side by side, one for the shake and one for
 * the cut. The cutting() routine carries the rest: it frees the character, fells the tree, swaps
 * the standing item for the heap, may show the tutorial object, and ends in endHarvest(). A report
 * that arrived during the harvest is taken up there.
 */
#include "game/harvest/TreeAreaController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/guidance/NotificationHandler.h"
#include "game/harvest/HarvestAreaRules.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
// The emitter's object is switched on before play() is called; hiding only switches the object
// off.
void showParticle(const engine::Ref<engine::ParticleEmitter>& particle, bool shown) {
  if (!particle) return;
  particle->gameObject().setActive(shown);
  if (shown) particle->play();
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}
}  // namespace

// With nothing saved yet the flag reads true, so the hint is still due on a first run.
bool TreeAreaController::Istutorial() { return Playerprefs_wrapper::GetBool(kTutorialKey, true); }

void TreeAreaController::Istutorial(bool value) { Playerprefs_wrapper::SetBool(kTutorialKey, value); }

void TreeAreaController::awake() {
  if (boxCollider) boxCollider->setEnabled(false);
  setActive(harvestWeaponToActive, false);
  // The list holds pointers to the members, so each reference is tested in place and an unassigned
  // emitter is skipped.
  for (auto* particle : {&leavesFallParticle, &DustFlyParticle, &leavesFlyParticle})
    if (*particle) (*particle)->gameObject().setActive(false);
  // The flag is a registered field, so whatever it held before is dropped here.
  alreadyTrigger = false;
}

// During a harvest the report only leaves its sub-room marked grown; choosing again now would
// re-open the area under the harvester and fell a different tree than the one being cut.
void TreeAreaController::OnGrowthAreaComplete() {
  engine::Log::info("new area ready to harvest");
  if (harvesting_) {
    reportWaiting_ = true;
    return;
  }
  SubRoomAreaManager* chosen = ChooseGrownSubRoom(world(), gameObject().name(), subAeras);
  // With no grown sub-room, the previous choice and the open or closed state of the area stay
  // untouched.
  if (!chosen) return;
  randomReadyToHarvest_SubRoom = chosen;
  CheckForCollectingObjects();
}

void TreeAreaController::CheckForCollectingObjects() {
  if (HeapsStillLying(pick_obj, *this, &TreeAreaController::CheckForCollectingObjects)) return;
  if (boxCollider) boxCollider->setEnabled(true);
  setActive(harvestWeaponToActive, true);
  // Lets the next character in; until this line runs again after a harvest, harvestBlocked()
  // refuses everyone.
  alreadyTrigger = false;
}

bool TreeAreaController::harvestBlocked() const {
  return HarvestBlocked(randomReadyToHarvest_SubRoom.get(), alreadyTrigger);
}

void TreeAreaController::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& entering = other.gameObject();
  engine::Log::info(entering.tag());
  if (entering.compareTag("mainCharacter")) {
    MainCharacterCotroller* character = entering.getComponent<MainCharacterCotroller>();
    if (!character) return;
    if (character->PlayerCurrentStat.currentStat != Player_stat::normal) {
      GameManager* manager = GameManager::Instance();
      if (manager && manager->notificationHandler)
        manager->notificationHandler->ShowNotification(kStackNotEmptyNotification,
                                                       notificationType::speechBubble);
      return;
    }
    if (harvestBlocked()) return;
    // The trigger volume stays enabled through the walk and the cut, so this flag alone turns away
    // a second character; cutting() disables the volume later.
    alreadyTrigger = true;
    PlayPlayerAnimation();
    setActive(harvestWeaponToActive, false);
  } else if (entering.compareTag("Worker")) {
    Worker* worker = entering.getComponent<Worker>();
    // The order matters: the null test guards the state read, and only a worker in the normal
    // state gets as far as the area's own check.
    if (!worker || worker->workerCurrentState.currentStat != Player_stat::normal || harvestBlocked()) return;
    alreadyTrigger = true;
    PlayWorkerAnimation(*worker);
    setActive(harvestWeaponToActive, false);
  }
}

void TreeAreaController::PlayPlayerAnimation() {
  GameManager* manager = GameManager::Instance();
  player = manager ? manager->player_main : nullptr;
  if (!player) return;
  startHarvest(Harvester(player.get()));
}

void TreeAreaController::PlayWorkerAnimation(Worker& worker) { startHarvest(Harvester(&worker)); }

void TreeAreaController::startHarvest(Harvester harvester) {
  // Kept as a member because onArrival() and cutting() run later and need the same character. It
  // stays unchanged during the harvest, since alreadyTrigger refuses others and new reports wait.
  harvester_ = harvester;
  SubRoomAreaManager* tree = randomReadyToHarvest_SubRoom.get();
  if (!tree) return;
  harvesting_ = true;
  WalkToHarvestSpot(harvester_, *tree, kWalkSeconds, *this, [this] { onArrival(); });
}

void TreeAreaController::onArrival() {
  if (harvester_.isPlayer() && cuttingSound) cuttingSound->Play_sound();
  harvester_.SetAnimation(AnimationType_MainCharacter::cutting_tree);
  if (SubRoomAreaManager* tree = randomReadyToHarvest_SubRoom.get())
    harvester_.SetHoldingItem(tree->holdingItem);
  // Runs beside cutting() and neither waits for the other. With an itemHarvestTime of 2 s, the
  // shake comes 0.25 s after arrival and the fall at 2 s.
  startRoutine(shakeLater());
  showParticle(leavesFallParticle, true);
  startRoutine(cutting());
}

engine::Routine TreeAreaController::shakeLater() {
  co_await engine::WaitForSeconds{kShakeDelay};
  // The reference is read after the delay, not before it, so a sub-room gone by then is skipped.
  if (SubRoomAreaManager* tree = randomReadyToHarvest_SubRoom.get()) tree->SetAnim(treeAmin_state::Shake);
}

engine::Routine TreeAreaController::cutting() {
  const float harvestTime =
      randomReadyToHarvest_SubRoom ? randomReadyToHarvest_SubRoom->itemHarvestTime : 0.0f;
  co_await engine::WaitForSeconds{harvestTime};
  harvester_.SetMovement(true);
  if (leavesFallParticle) leavesFallParticle->gameObject().setActive(false);
  harvester_.SetAnimation(AnimationType_MainCharacter::idle);
  harvester_.SetHoldingItem(Holding_item::none);
  if (boxCollider) boxCollider->setEnabled(false);
  if (randomReadyToHarvest_SubRoom) randomReadyToHarvest_SubRoom->TriggerGrowth();
  // Only a player's harvest started this sound, so only a player's harvest stops it.
  if (harvester_.isPlayer() && cuttingSound) cuttingSound->Stop_sound();
  if (randomReadyToHarvest_SubRoom) randomReadyToHarvest_SubRoom->SetAnim(treeAmin_state::Fall);

  // Gives the fall animation 0.4 s before the dust, the fall sound and the heap. For a harvest
  // time of 2 s, the heap appears 0.5 + 2 + 0.4 = 2.9 s after the walk began.
  co_await engine::WaitForSeconds{kFallSeconds};
  showParticle(DustFlyParticle, true);
  showParticle(leavesFlyParticle, true);
  if (harvester_.isPlayer() && fallSound) fallSound->Play_sound();
  if (SubRoomAreaManager* tree = randomReadyToHarvest_SubRoom.get()) {
    setActive(tree->harvestItem, false);
    setActive(tree->harvestStackObject, true);
    GameManager* manager = GameManager::Instance();
    if (tree->isTwoHarvestItems && manager && !manager->GetUnlockStatOfRoom(tree->roomToUnlock))
      setActive(tree->harvestItemOnjectOnCheck, true);
  }
  // Two conditions: this area is marked to give the hint, and the saved flag shared by all tree
  // areas is still set. Clearing that flag first means no later felling, here or in another area,
  // shows its object.
  if (istutorial && Istutorial()) {
    Istutorial(false);
    setActive(tutorialObj, true);
  }
  if (randomReadyToHarvest_SubRoom) randomReadyToHarvest_SubRoom->TriggerGrowth();
  // Releases a worker before endHarvest(), which may reopen the area at once; the player is not
  // affected.
  harvester_.MarkVacant();
  endHarvest();
}

void TreeAreaController::endHarvest() {
  // Cleared first, because OnGrowthAreaComplete() only notes the report and returns while this is
  // still set.
  harvesting_ = false;
  if (!reportWaiting_) return;
  reportWaiting_ = false;
  OnGrowthAreaComplete();
}

void TreeAreaController::describe(engine::TypeDescriber<TreeAreaController>& d) {
  // Each name is a string separate from its member pointer, so renaming a member does not change
  // the registered name. The harvesting_, reportWaiting_ and harvester_ members are not registered
  // and live only at run time.
  d.field("subAeras", &TreeAreaController::subAeras)
      .field("randomReadyToHarvest_SubRoom", &TreeAreaController::randomReadyToHarvest_SubRoom)
      .field("boxCollider", &TreeAreaController::boxCollider)
      .field("harvestWeaponToActive", &TreeAreaController::harvestWeaponToActive)
      .field("leavesFallParticle", &TreeAreaController::leavesFallParticle)
      .field("DustFlyParticle", &TreeAreaController::DustFlyParticle)
      .field("leavesFlyParticle", &TreeAreaController::leavesFlyParticle)
      .field("pick_obj", &TreeAreaController::pick_obj)
      .field("istutorial", &TreeAreaController::istutorial)
      .field("tutorialObj", &TreeAreaController::tutorialObj)
      .field("cuttingSound", &TreeAreaController::cuttingSound)
      .field("fallSound", &TreeAreaController::fallSound)
      .field("alreadyTrigger", &TreeAreaController::alreadyTrigger)
      .field("player", &TreeAreaController::player)
      .method("PlayPlayerAnimation", &TreeAreaController::PlayPlayerAnimation)
      .method("CheckForCollectingObjects", &TreeAreaController::CheckForCollectingObjects);
}

WOOLWOOD_COMPONENT(TreeAreaController)

}  // namespace Generic
