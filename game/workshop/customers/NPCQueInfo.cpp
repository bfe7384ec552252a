/*
 * Keeps customers' places in two linked records: a row of slots for each kind of goods, whose
 * index is the customer's position, and lines that decide who is first within a range of
 * positions. reserve claims a slot and joins the matching line, top and isFirst read the front of
 * that line, and leave undoes both. The counter area has one slot row and one queue, but there
 * acounter and addCustumerToCounterArea are separate calls.
 */
#include "game/workshop/customers/NPCQueInfo.h"

namespace workshop {

namespace {
// Takes the lowest empty slot, so a place freed near the front is filled before those behind it.
int freeSlot(const NPCQueInfo::Slots& slots) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (!slots[i]) return static_cast<int>(i);
  return -1;
}
}  // namespace

NPCQueInfo::Slots& NPCQueInfo::slots(ItemType kind) {
  switch (kind) {
    case ItemType::Statue:
      return statueArray;
    case ItemType::Cloth:
      return clothArray;
    case ItemType::Pipe:
      return pipeArray;
    case ItemType::Table:
      // Table shares the return below, so a value outside the enum also gets the table's row.
      break;
  }
  return tableArray;
}

// Table lines cover four positions each and the others two, so Table position 4 is in the second
// line and Pipe position 4 in the third. A position outside the ranges gives null, which the
// callers here take as no line.
NPCQueInfo::Line* NPCQueInfo::GetQueue(int item, int position) {
  if (position < 0) return nullptr;
  switch (static_cast<ItemType>(item)) {
    case ItemType::Table:
      if (position <= 3) return &tableAreaQueue1;
      if (position <= 7) return &tableAreaQueue2;
      return nullptr;
    case ItemType::Cloth:
      if (position <= 1) return &clothAreaQueue1;
      if (position <= 3) return &clothAreaQueue2;
      return nullptr;
    case ItemType::Statue:
      if (position <= 1) return &statueAreaQueue1;
      if (position <= 3) return &statueAreaQueue2;
      return nullptr;
    case ItemType::Pipe:
      if (position <= 1) return &pipeAreaQueue1;
      if (position <= 3) return &pipeAreaQueue2;
      if (position <= 5) return &pipeAreaQueue3;
      return nullptr;
  }
  return nullptr;
}

int NPCQueInfo::reserve(ItemType kind, engine::GameObject& customer) {
  Slots& row = slots(kind);
  const int slot = freeSlot(row);
  if (slot < 0) return -1;
  row[static_cast<std::size_t>(slot)] = &customer;
  // The slot index doubles as the position: a Cloth customer given slot 2 joins clothAreaQueue2.
  enqueue(kind, slot, customer);
  return slot;
}

void NPCQueInfo::enqueue(ItemType kind, int position, engine::GameObject& customer) {
  if (Line* line = GetQueue(static_cast<int>(kind), position)) line->emplace_back(&customer);
}

void NPCQueInfo::leave(ItemType kind, int position, engine::GameObject& customer) {
  // The front is removed whoever it is, so call this for the customer that isFirst confirms. The
  // slot, in contrast, is found by identity.
  if (Line* line = GetQueue(static_cast<int>(kind), position); line && !line->empty()) line->pop_front();
  for (auto& slot : slots(kind))
    if (slot.get() == &customer) slot.reset();
}

engine::GameObject* NPCQueInfo::top(ItemType kind, int position) {
  Line* line = GetQueue(static_cast<int>(kind), position);
  return line && !line->empty() ? line->front().get() : nullptr;
}

bool NPCQueInfo::isFirst(ItemType kind, int position, const engine::GameObject& customer) {
  // An empty or absent line gives null, which never equals a customer's address.
  return top(kind, position) == &customer;
}

// Returns the claimed counter slot, or -1 when all are taken. The customer does not join
// CounterAreaQueue here.
int NPCQueInfo::acounter(engine::GameObject& customer) {
  const int slot = freeSlot(counterArray);
  if (slot >= 0) counterArray[static_cast<std::size_t>(slot)] = &customer;
  return slot;
}

void NPCQueInfo::addCustumerToCounterArea(engine::GameObject& customer) {
  CounterAreaQueue.emplace_back(&customer);
}

void NPCQueInfo::removeCustomerFromCounterArea(engine::GameObject& customer) {
  for (auto& slot : counterArray) {
    if (slot.get() != &customer) continue;
    // The queue moves up only when the customer holds a counter slot, so a repeated call for one
    // who has already left changes nothing. As in leave, the front is not compared with the
    // customer.
    if (!CounterAreaQueue.empty()) CounterAreaQueue.pop_front();
    slot.reset();
  }
}

// The counter has a single queue, so the position plays no part in the answer.
bool NPCQueInfo::ifSameCustomerOfCounterArea(int /*position*/, const engine::GameObject& customer) const {
  return !CounterAreaQueue.empty() && CounterAreaQueue.front().get() == &customer;
}

engine::GameObject* NPCQueInfo::getTopCustomerofCounterArea() const {
  return CounterAreaQueue.empty() ? nullptr : CounterAreaQueue.front().get();
}

void NPCQueInfo::describe(engine::TypeDescriber<NPCQueInfo>& d) {
  d.field("tableQueIndex", &NPCQueInfo::tableQueIndex)
      .field("counterQueIndex", &NPCQueInfo::counterQueIndex)
      .field("clothQueIndex", &NPCQueInfo::clothQueIndex)
      .field("statueQueIndex", &NPCQueInfo::statueQueIndex)
      .field("pipeQueIndex", &NPCQueInfo::pipeQueIndex)
      .field("clothArray", &NPCQueInfo::clothArray)
      .field("tableArray", &NPCQueInfo::tableArray)
      .field("pipeArray", &NPCQueInfo::pipeArray)
      .field("statueArray", &NPCQueInfo::statueArray)
      .field("counterArray", &NPCQueInfo::counterArray);
}

WOOLWOOD_COMPONENT(NPCQueInfo)

}  // namespace workshop
