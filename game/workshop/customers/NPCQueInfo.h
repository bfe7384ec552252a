#pragma once

#include <array>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// The standing slots and first-in, first-out lines of the workshop's customers, one set per
// product kind and one for the counter (on the scene object named "NPC que"). A customer reserves
// the lowest free slot of its kind; slots map to lines (and shelves) in pairs, tables in fours:
//   table  0-3 line 1, 4-7 line 2;  cloth and statue 0-1 line 1, 2-3 line 2;
//   pipe   0-1 line 1, 2-3 line 2, 4-5 line 3.
// A slot outside these ranges has no line.
class NPCQueInfo : public engine::Behaviour {
 public:
  enum class ItemType : int { Statue = 0, Cloth = 1, Pipe = 2, Table = 3 };
  using Line = std::deque<engine::Ref<engine::GameObject>>;
  using Slots = std::vector<engine::Ref<engine::GameObject>>;

  Line tableAreaQueue1, tableAreaQueue2;
  Line CounterAreaQueue;
  Line clothAreaQueue1, clothAreaQueue2;
  Line statueAreaQueue1, statueAreaQueue2;
  Line pipeAreaQueue1, pipeAreaQueue2, pipeAreaQueue3;
  int tableQueIndex = 0, counterQueIndex = 0, clothQueIndex = 0, statueQueIndex = 0, pipeQueIndex = 0;
  Slots clothArray, tableArray, pipeArray, statueArray, counterArray;

  // --- per kind (the named per-kind members below all go through these) --------------------------
  // The lowest free slot of the kind, taken by the customer and entered into its line; -1 if none.
  int reserve(ItemType kind, engine::GameObject& customer);
  void enqueue(ItemType kind, int position, engine::GameObject& customer);
  // Takes the first customer out of the slot's line (whoever it is) and frees every slot of the
  // kind that holds `customer`.
  void leave(ItemType kind, int position, engine::GameObject& customer);
  engine::GameObject* top(ItemType kind, int position);
  bool isFirst(ItemType kind, int position, const engine::GameObject& customer);
  Slots& slots(ItemType kind);
  // The line for a kind (an ItemType number) and slot, or null.
  Line* GetQueue(int item, int position);

  int atable(engine::GameObject& c) { return reserve(ItemType::Table, c); }
  int aCloth(engine::GameObject& c) { return reserve(ItemType::Cloth, c); }
  int aStatue(engine::GameObject& c) { return reserve(ItemType::Statue, c); }
  int aPipe(engine::GameObject& c) { return reserve(ItemType::Pipe, c); }
  void addCustumerToTableArea(int p, engine::GameObject& c) { enqueue(ItemType::Table, p, c); }
  void addCustumerToClothArea(int p, engine::GameObject& c) { enqueue(ItemType::Cloth, p, c); }
  void addCustumerToStatueArea(int p, engine::GameObject& c) { enqueue(ItemType::Statue, p, c); }
  void addCustumerToPipeArea(int p, engine::GameObject& c) { enqueue(ItemType::Pipe, p, c); }
  void removeCustomerFromTableArea(int p, engine::GameObject& c) { leave(ItemType::Table, p, c); }
  void removeCustomerFromClothArea(int p, engine::GameObject& c) { leave(ItemType::Cloth, p, c); }
  void removeCustomerFromStatueArea(int p, engine::GameObject& c) { leave(ItemType::Statue, p, c); }
  void removeCustomerFromPipeArea(int p, engine::GameObject& c) { leave(ItemType::Pipe, p, c); }
  engine::GameObject* getTopCustomerofTableArea(int p) { return top(ItemType::Table, p); }
  engine::GameObject* getTopCustomerofClothArea(int p) { return top(ItemType::Cloth, p); }
  engine::GameObject* getTopCustomerofStatueArea(int p) { return top(ItemType::Statue, p); }
  engine::GameObject* getTopCustomerofPipeArea(int p) { return top(ItemType::Pipe, p); }
  bool ifSameCustomerOfTableArea(int p, const engine::GameObject& c) {
    return isFirst(ItemType::Table, p, c);
  }
  bool ifSameCustomerOfClothArea(int p, const engine::GameObject& c) {
    return isFirst(ItemType::Cloth, p, c);
  }
  bool ifSameCustomerOfStatueArea(int p, const engine::GameObject& c) {
    return isFirst(ItemType::Statue, p, c);
  }
  bool ifSameCustomerOfPipeArea(int p, const engine::GameObject& c) { return isFirst(ItemType::Pipe, p, c); }

  // --- the counter --------------------------------------------------------------------------------
  // The lowest free counter slot, taken by the customer (not entered into the line); -1 if full.
  int acounter(engine::GameObject& customer);
  void addCustumerToCounterArea(engine::GameObject& customer);
  void removeCustomerFromCounterArea(engine::GameObject& customer);
  bool ifSameCustomerOfCounterArea(int position, const engine::GameObject& customer) const;
  engine::GameObject* getTopCustomerofCounterArea() const;

  static void describe(engine::TypeDescriber<NPCQueInfo>& d);
};

}  // namespace workshop

template <>
struct engine::EnumTraits<workshop::NPCQueInfo::ItemType> {
  using E = workshop::NPCQueInfo::ItemType;
  static constexpr std::string_view typeName = "ItemType";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(Statue), ENGINE_ENUM_ENTRY(Cloth),
                                      ENGINE_ENUM_ENTRY(Pipe), ENGINE_ENUM_ENTRY(Table)};
};
