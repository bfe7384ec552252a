#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/TypeDescriber.h"
#include "game/audio/LoopSFXController.h"
#include "game/harvest/Harvester.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/player/PickUpObject.h"
#include "game/rooms/ISubRoomArea.h"
#include "game/rooms/SubRoomAreaManager.h"

namespace Generic {

// A tree area (also the metal and stone rooms): when one of its trees has grown and every log heap
// of the last harvest has been carried away, it opens its trigger volume and shows its marker. The
// first character in (player, or a worker with empty hands) is led to the tree, cuts for the
// sub-room's harvest time, the tree falls, a full heap lies there and the tree grows again.
class TreeAreaController : public engine::Behaviour, public ISubRoomArea {
 public:
  static constexpr const char* kTutorialKey = "treeArea_tutorial";
  static constexpr int kStackNotEmptyNotification = 2;
  static constexpr float kWalkSeconds = 0.5f;
  static constexpr float kShakeDelay = 0.25f;
  static constexpr float kFallSeconds = 0.4f;

  std::vector<engine::Ref<SubRoomAreaManager>> subAeras;
  engine::Ref<SubRoomAreaManager> randomReadyToHarvest_SubRoom;
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::GameObject> harvestWeaponToActive;
  engine::Ref<engine::ParticleEmitter> leavesFallParticle;
  engine::Ref<engine::ParticleEmitter> DustFlyParticle;
  engine::Ref<engine::ParticleEmitter> leavesFlyParticle;
  std::vector<engine::Ref<PickUpObject>> pick_obj;
  bool istutorial = false;
  engine::Ref<engine::GameObject> tutorialObj;
  engine::Ref<LoopSFXController> cuttingSound;
  engine::Ref<LoopSFXController> fallSound;
  bool alreadyTrigger = false;
  engine::Ref<MainCharacterCotroller> player;

  void OnGrowthAreaComplete() override;
  engine::GameObject* getAreaActive() override { return harvestWeaponToActive.get(); }
  const std::vector<engine::Ref<PickUpObject>>& getPickUpObjects() override { return pick_obj; }

  // Opens the area unless a heap is still lying; a lying heap re-runs this once it is emptied.
  void CheckForCollectingObjects();
  void PlayPlayerAnimation();
  void PlayWorkerAnimation(Worker& worker);

  // The saved flag shared by every tree area: the first felled tree still shows its hint.
  static bool Istutorial();
  static void Istutorial(bool value);

  static void describe(engine::TypeDescriber<TreeAreaController>& d);

 protected:
  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool harvestBlocked() const;
  void startHarvest(Harvester harvester);
  // The harvest is over: a sub-room that grew meanwhile is offered now.
  void endHarvest();
  void onArrival();
  engine::Routine shakeLater();
  engine::Routine cutting();

  // A harvest has been accepted and its routine has not ended: the sub-room and the character
  // being harvested stay as they are, and a growth report waits (reportWaiting_) until it ends.
  bool harvesting_ = false;
  bool reportWaiting_ = false;
  Harvester harvester_;
};

}  // namespace Generic
