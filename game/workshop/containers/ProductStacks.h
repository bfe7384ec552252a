#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/Enum.h"
#include "game/workshop/containers/Slots.h"

namespace workshop {

// A shelf of finished products, filled by the character and by drop points, emptied by customers.
// `totalItems` counts the products customers may still take. Products on their way onto the shelf
// (the half second before a slot shows) already count against its room, so that two deliveries in
// quick succession never over-fill it, and each customer's take hides a slot no other take has
// claimed.
class ProductStacks : public engine::Behaviour {
 public:
  static constexpr double kShowDelay = 0.5;

  Enum::typesOfObject typeOfObjectContaining = Enum::typesOfObject::MadeItems;
  Enum::typesOfMaterial typeOfMaterialContaining = Enum::typesOfMaterial::table;
  int CurrentNumberOfitems = 0;
  int NumberOfItemsICanHold = 4;
  int LastStackNumber = 0;
  bool CanAddItems = true;
  bool CanGiveItems = false;
  SlotRow TableStack;
  engine::Ref<engine::GameObject> objectHolder;  // nothing here reads it
  int totalItems = 0;
  int i = 0;  // nothing reads it

  // One more product, shown half a second later (a drop point's delivery).
  void addToStack();
  void removeFromStack(int slot);
  void ResetStackTotalCount() { totalItems = 0; }

  // Room for another delivery now, counting those still on their way.
  int roomLeft() const;
  // A customer's take: hides the highest shown slot no other take is hiding, half a second later.
  void takeHighest();

  static void describe(engine::TypeDescriber<ProductStacks>& d);

 protected:
  void update() override;
  // Switched off, its deliveries and takes on the way are dropped with their routines.
  void onDisable() override;

 private:
  engine::Routine addToStackAnim();
  engine::Routine removeToStackAnim(int slot);

  int arriving_ = 0;
  std::vector<int> leaving_;  // slots a take will hide
};

}  // namespace workshop
