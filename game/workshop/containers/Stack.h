#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/Enum.h"
#include "game/workshop/containers/Slots.h"

namespace workshop {

// A pile of raw goods (logs) the character takes from, tagged "Stack". It grows by one item after
// RechargeTime whenever the scene signals a harvest (setWoodCut, bound to the harvest animation),
// and never beyond its slots.
class Stack : public engine::Behaviour {
 public:
  Enum::typesOfObject typeOfObjectContaining = Enum::typesOfObject::RawMaterial;
  Enum::typesOfMaterial typeOfMaterialContaining = Enum::typesOfMaterial::wood;
  bool GenerateNewItem = false;  // no decision reads it
  bool CanTakeItem = false;
  bool generating = false;
  bool woodCut = false;
  int CurrentNumberOfitems = 0;
  int NumberOfItemsToGenerate = 0;  // no behaviour reads it
  float RechargeTime = 1.0f;
  float CountOfProductSteps = 0.0f;  // no behaviour reads it
  SlotRow Items;
  SlotRow StackGrowthItems;  // no behaviour reads it
  engine::Ref<engine::GameObject> temptree;
  int LastStackNumber = 0;

  void setWoodCut(bool a) { woodCut = a; }
  void generateNewItem();
  void emptyStack(int toEmpty);
  // The hide of one taken item, half a second after the character took it.
  void startEmptyStackAnimation();
  void spawnOnStack();

  static void describe(engine::TypeDescriber<Stack>& d);

 protected:
  void update() override;

 private:
  engine::Routine generateItem();
  engine::Routine emptyStackAnimation();
  void stackPrductGrowth();
};

}  // namespace workshop
