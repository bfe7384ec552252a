#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/EnumClass.h"

namespace Generic {

class StackController;

// A shop section: a shelf of slots showing one kind of goods. A character carrying that kind walks
// in and fills every free slot it can at that moment; customers take the goods one by one. The
// filled slots are always the first CurrentActiveItemCount() of `items`, and the count is saved
// under "StoreArea" + the kind's member name on every change.
class StoreSectionArea : public engine::Behaviour {
 public:
  static constexpr const char* kCountKeyPrefix = "StoreArea";

  std::vector<engine::Ref<engine::GameObject>> items;  // the slots, in fill order
  Holding_item itemType = Holding_item::none;
  std::int32_t totalItemCount = 0;  // the number of slots, set at creation

  int CurrentActiveItemCount() const;
  void CurrentActiveItemCount(int value);
  const std::string& CountKey() const;
  // Slots showing nothing.
  int GetNonActiveRawObjectCount() const;
  // A customer takes one item: the last filled slot empties.
  void OnCustomerDetection();

  static void describe(engine::TypeDescriber<StoreSectionArea>& d);

 protected:
  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  int restoreCount();
  // Fills the free slots, in slot order, with this kind from `stack`; other kinds stay on it.
  void takeFrom(StackController& stack);

  std::vector<engine::GameObject*> freeSlots_;  // scratch of takeFrom, kept for its capacity
  mutable std::string countKey_;                // CountKey() for countKeyKind_
  mutable Holding_item countKeyKind_ = Holding_item::none;
};

}  // namespace Generic
