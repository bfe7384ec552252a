#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEmitter.h"
#include "game/audio/LoopSFXController.h"
#include "game/harvest/SheepAreaController.h"
#include "game/harvest/TreeAreaController.h"
#include "game/player/PickUpObject.h"
#include "game/rooms/SubRoomAreaManager.h"
#include "tests/game/support/GameSite.h"

namespace Generic::test {

// One harvest area on the game site: its trigger box around two sub-rooms (a tree or a sheep each,
// with a cutting spot inside the box and a two-item heap lying outside it), the ready marker, and
// the player waiting outside. Areas and sub-rooms are wired as the scene wires them.
class HarvestSite {
 public:
  static constexpr engine::Vec3 kAreaAt{6, 0, 0};
  static constexpr engine::Vec3 kAway{-6, 0, 0};
  static constexpr float kGrowth = 3.0f;
  static constexpr float kHarvest = 1.5f;

  struct SubRoom {
    SubRoomAreaManager* manager = nullptr;
    engine::GameObject* produce = nullptr;  // the tree or the wool
    engine::Animator* animator = nullptr;
    engine::Transform* spot = nullptr;
    engine::GameObject* heap = nullptr;
    PickUpObject* pickUp = nullptr;
    engine::Vec3 heapAt{0.0f};
  };

  // `sheep` builds a sheep area, else a tree area.
  explicit HarvestSite(bool sheep);

  // Starts a growth on sub-room `i` and lets it end.
  void grow(int i);
  // The player walks in from outside (the next fixed step sees the contact), or leaves.
  void enterArea() { site.placePlayer(kAreaAt); }
  void leave() { site.placePlayer(kAway); }
  void pickUpHeap(int i);
  bool open() const { return marker->activeSelf() && box->enabled(); }
  int playerAnimation() const {
    return site.playerObject->getComponent<engine::Animator>()->getInteger("anim_val");
  }

  GameSite site;
  engine::GameObject* areaObject = nullptr;
  engine::BoxCollider* box = nullptr;
  engine::GameObject* marker = nullptr;
  engine::GameObject* hint = nullptr;
  TreeAreaController* tree = nullptr;
  SheepAreaController* sheep = nullptr;
  LoopSFXController* cutting = nullptr;
  SubRoom subs[2];

 private:
  SubRoom makeSubRoom(int i, bool sheep);
  LoopSFXController* makeSound(const std::string& name, const std::string& clip);
};

}  // namespace Generic::test
