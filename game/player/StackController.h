#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/EnumClass.h"
#include "game/player/IGameCharacter.h"

namespace Generic {

// The carry stack of a character (the player or a worker): the carried kinds in the order they were
// added, bottom first, shown as a pile of copies of the game manager's item templates standing on
// `parentTrans`, one slot of `y_value` per entry. A kind without a template is carried and counted
// but leaves its slot empty, so the items above keep their heights.
//
// Every other slot may be laid differently, so that a pile of one kind reads as so many things
// and not as one column: odd slots turn by `layTurn` degrees about the anchor's up axis (90 lays a
// crib, each item across the one below) and the slots step `layShift` to either side in turn. Both
// are 0 by default, which stands every copy straight on the anchor as its template stands.
//
// After every change the pile shows exactly the list and the character hears whether it now
// carries something. Copies already standing on the pile are moved to their new slots rather than
// made again, and copies taken off are switched off and kept for the next item of their kind.
class StackController : public engine::Behaviour {
 public:
  int maxLimit = 0;
  std::vector<Holding_item> itemType_list;
  std::vector<engine::Ref<engine::GameObject>> spawnObjects;  // the copies on the pile, bottom first
  engine::Ref<engine::Transform> parentTrans;
  float y_value = 0.5f;
  float layTurn = 0.0f;                   // degrees about the anchor's up axis, odd slots only
  float layShift = 0.0f;                  // sideways step, even slots to one side and odd to the other
  engine::Ref<IGameCharacter> character;  // found on the own object at creation

  // Adds one item on top; refused when the stack is full (the player then hears notification 3).
  bool AddItem(Holding_item _item);
  // Removes the lowest entry of that kind; the entries above move down one slot.
  void RemoveItem(Holding_item _item);
  void RemoveAllItems();
  // Brings the pile in line with itemType_list and tells the character.
  void ReSpawnItems();
  // Where the copy in slot `slot` stands on the anchor and how it is turned there, for a template
  // that stands at `templateRotation`.
  engine::Vec3 slotPosition(std::size_t slot) const;
  engine::Quat slotRotation(std::size_t slot, engine::Quat templateRotation) const;

  static void describe(engine::TypeDescriber<StackController>& d);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  // A copy showing `kind`: one already on the pile, else a new one (null when the kind has no template).
  engine::GameObject* copyFor(Holding_item kind, std::vector<engine::Ref<engine::GameObject>>& unused,
                              std::vector<Holding_item>& unusedKinds);
  // Room in the pile's lists for a full pile (the limit rises as staff are upgraded), so that a pile
  // longer than any before, made of copies already at hand, allocates nothing.
  void keepRoomForLimit();
  // A switched-off copy of `kind` taken off the pile before, or null.
  engine::GameObject* takeSpare(Holding_item kind);

  std::vector<Holding_item> spawnKinds_;  // the kind of each entry of spawnObjects
  // Scratch of ReSpawnItems: the copies of the previous pile not yet reused, and their kinds.
  std::vector<engine::Ref<engine::GameObject>> unusedObjects_;
  std::vector<Holding_item> unusedKinds_;
  // Copies taken off the pile, switched off, by kind: carrying goods back and forth makes no new ones.
  std::vector<engine::Ref<engine::GameObject>> spares_;
  std::vector<Holding_item> spareKinds_;
  std::size_t copiesMade_ = 0;
};

}  // namespace Generic
