#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/Enum.h"

namespace workshop {

class PlayerMovments;

// What the workshop character carries in its arms: up to ItemsICanHold items of one kind, shown as
// rows of arm objects. Standing in a raw pile ("Stack") or a machine output ("MachinePick") takes
// items one after another; standing in a machine input ("MachineDrop") or at a shelf
// ("ProductDropStack") puts them down one after another.
//
// Putting down runs as one routine at a time: it checks the container's free space (items still on
// their way in included) as each item leaves the hands, and stops when there is none, so whatever
// does not fit stays in the hands.
class PlayerContainerItem : public engine::Behaviour {
 public:
  static constexpr double kStackTake = 0.8;
  static constexpr double kOutputTake = 1.1;
  static constexpr double kPutDown = 0.3;
  static constexpr double kPutDownPause = 0.9;

  Enum::typesOfObject typeOfObject = Enum::typesOfObject::none;
  Enum::typesOfMaterial typeOfMaterial = Enum::typesOfMaterial::none;
  int wood = 0, wool = 0, iron_ore = 0, rocks = 0, rugs = 0, curtains = 0, statues = 0, tiles = 0, chairs = 0,
      tables = 0, nails = 0, metal_tubes = 0;
  int ItemsICanHold = 4;
  int CurrentItemsInHand = 0;
  engine::Ref<engine::GameObject> AreaType;
  engine::Ref<engine::GameObject> Player;
  std::vector<engine::Ref<engine::GameObject>> WoodStacks, TableStacks, RockStack, StatueStack;
  engine::Ref<engine::GameObject> objectHolder;
  int i = 0;
  bool PickAnim = true;
  bool DropAnim = false;
  bool handsEmpty = true;

  void objectAssigner();
  void objectDeassigner();
  // A copy of `product` in the next hand slot of objectHolder.
  void genrateGoodsInHand(engine::GameObject& product);
  // A put-down is running.
  bool puttingDown() const;

  static void describe(engine::TypeDescriber<PlayerContainerItem>& d);

 protected:
  void awake() override;
  void update() override;
  void onTriggerStay(engine::Collider& other) override;
  void onDisable() override;

 private:
  engine::Routine pickupItem(engine::Ref<engine::GameObject> area);
  engine::Routine dropItem(engine::Ref<engine::GameObject> area);
  PlayerMovments* movement() const;
  void setCanMove(bool canMove) const;
  void fireTrigger(const char* name) const;
  // The arm objects and the count of the carried material, or null for a material without arms.
  std::vector<engine::Ref<engine::GameObject>>* armsOf(Enum::typesOfMaterial material, int*& count);
  void startPutDown(engine::GameObject& area);

  engine::RoutineHandle putDown_;
};

}  // namespace workshop
