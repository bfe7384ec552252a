#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/Enum.h"
#include "game/workshop/containers/Machine.h"
#include "game/workshop/containers/Slots.h"

namespace workshop {

// A machine's input, tagged "MachineDrop", and the pay pad that opens its area. The character drops
// raw items into the visible input slots; the machine takes them one at a time, works 7 seconds on
// each and starts one product on its output. Paying the pad saves its area as unlocked, so it opens
// again at the next load. Items still on their way into a slot count against the free space.
class DropMachine : public Machine {
 public:
  static constexpr double kDropDelay = 0.6;
  static constexpr double kWorkSeconds = 7.0;

  Enum::typesOfObject typeOfObjectContaining = Enum::typesOfObject::RawMaterial;
  Enum::typesOfMaterial typeOfMaterialContaining = Enum::typesOfMaterial::wood;
  int TotalSpaceToDrop = 0;
  int CurrentNumberOfItemsHere = 0;
  int spaceLeft = 0;
  bool CanDropItem = true;
  bool canRunAnimation = false;
  bool MachineIsRunning = false;
  SlotRow StackItems;
  engine::Ref<engine::GameObject> fakeLog;
  engine::Ref<engine::GameObject> MachineStackObj;
  int LastStackNumber = 0;
  engine::Ref<engine::Animator> anim;

  // One dropped item, shown in the input 0.6 s later.
  void fillStack();
  void fillStackAnimation();
  void emptyStack(int toEmpty);
  void unlock() override;
  // Free input places now, counting the items on their way in.
  int roomLeft() const;

  static void describe(engine::TypeDescriber<DropMachine>& d);

 protected:
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  engine::Routine fillStackRoutine();
  engine::Routine emptyStackAnimation();
  engine::Routine runMachine();

  int arriving_ = 0;
};

}  // namespace workshop
