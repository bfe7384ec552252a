#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/Enum.h"

namespace workshop {

// A machine's output, tagged "MachinePick": each product its machine makes travels as the object
// `Tables` along the waypoints and counts as ready once it reaches the second-to-last one, where
// the character takes it. The output accepts the next product (CanTakeItem) while none is ready or
// travelling, so the machine keeps working through the items waiting in its input.
class MachineStack : public engine::Behaviour {
 public:
  Enum::typesOfObject typeOfObjectContaining = Enum::typesOfObject::MadeItems;
  Enum::typesOfMaterial typeOfMaterialContaining = Enum::typesOfMaterial::table;
  Enum::typesOfObject typeOfObjectContainingToTake = Enum::typesOfObject::MadeItems;
  Enum::typesOfMaterial typeOfMaterialContainingToTake = Enum::typesOfMaterial::table;
  bool GenerateNewItem = true;
  bool CanTakeItem = true;
  bool generating = false;
  bool StartMoving = false;
  bool CanPickItem = true;
  int CurrentNumberOfitems = 0;
  int NumberOfItemsToGenerate = 1;
  int CurrentTableOut = 0;  // no decision reads it
  engine::Ref<engine::GameObject> Tables;
  std::vector<engine::Ref<engine::Transform>> wayPointList;
  int currentWayPoint = 0;
  engine::Ref<engine::Transform> targetWayPoint;
  float speed = 4.0f;

  void StartStacking();
  void emptyStack(int toEmpty);
  // Sends the product object back to the start half a second after the character took one.
  void startEmptyStackAnimation();
  void moveObject();
  void moveanim();

  static void describe(engine::TypeDescriber<MachineStack>& d);

 protected:
  void update() override;

 private:
  engine::Routine tryGenerateItem();
  engine::Routine runGenerateAnimation();
  engine::Routine emptyStackAnimation();
};

}  // namespace workshop
