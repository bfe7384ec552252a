#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/TypeDescriber.h"
#include "game/audio/LoopSFXController.h"
#include "game/harvest/Harvester.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/player/PickUpObject.h"
#include "game/rooms/ISubRoomArea.h"
#include "game/rooms/SubRoomAreaManager.h"

namespace Generic {

// A sheep area: opens like a tree area when a sheep's wool has grown and every wool heap has been
// collected, and leads the first character in to the sheep to shear it. It closes its volume as
// soon as a shearing is accepted, and a worker that has sheared stays busy until its own idle timer
// releases it.
class SheepAreaController : public engine::Behaviour, public ISubRoomArea {
 public:
  static constexpr int kStackNotEmptyNotification = 2;
  static constexpr float kWalkSeconds = 0.5f;
  static constexpr float kDropSeconds = 0.2f;

  std::vector<engine::Ref<SubRoomAreaManager>> subAeras;
  engine::Ref<SubRoomAreaManager> randomReadyToHarvest_SubRoom;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::GameObject> harvestWeaponToActive;
  AnimationType_MainCharacter playerAnim = AnimationType_MainCharacter::sheep_Shreding;
  treeAmin_state state = treeAmin_state::wool_cut;
  treeAmin_state onHarvestCompleteFall = treeAmin_state::wool_grow;
  engine::Ref<engine::GameObject> shreaddingParticleEffect;
  std::vector<engine::Ref<PickUpObject>> pick_obj;
  bool alreadyTrigger = false;
  engine::Ref<LoopSFXController> cuttingSound;
  engine::Ref<LoopSFXController> fallSound;
  engine::Ref<MainCharacterCotroller> player;

  void OnGrowthAreaComplete() override;
  engine::GameObject* getAreaActive() override { return harvestWeaponToActive.get(); }
  const std::vector<engine::Ref<PickUpObject>>& getPickUpObjects() override { return pick_obj; }

  // Opens the area unless a heap is still lying; a lying heap re-runs this once it is emptied.
  void CheckForCollectingObjects();
  void PlayPlayerAnimation();
  void PlayWorkerAnimation(Worker& worker);

  static void describe(engine::TypeDescriber<SheepAreaController>& d);

 protected:
  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool harvestBlocked() const;
  void accept();
  void startHarvest(Harvester harvester);
  // The harvest is over: a sub-room that grew meanwhile is offered now.
  void endHarvest();
  void onArrival();
  engine::Routine shearing();

  // A harvest has been accepted and its routine has not ended: the sub-room and the character
  // being harvested stay as they are, and a growth report waits (reportWaiting_) until it ends.
  bool harvesting_ = false;
  bool reportWaiting_ = false;
  Harvester harvester_;
};

}  // namespace Generic
