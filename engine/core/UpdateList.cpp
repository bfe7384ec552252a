/*
 * Keeps behaviours sorted by order key and stores each one's index in the behaviour itself through
 * slot_, so membership tests and removal need no search. Removal empties the entry and counts a
 * hole. restore() refills that hole or inserts at the sorted place, and compact() erases the holes
 * and renumbers.
 */
#include "engine/core/UpdateList.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

bool UpdateList::contains(const Behaviour& behaviour) const { return behaviour.*slot_ >= 0; }

void UpdateList::append(Behaviour& behaviour, std::uint64_t order) {
  if (contains(behaviour)) return;
  behaviour.*slot_ = static_cast<int>(entries_.size());
  entries_.push_back({order, &behaviour});
}

void UpdateList::restore(Behaviour& behaviour, std::uint64_t order) {
  if (contains(behaviour)) return;
  auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                             [](const Entry& entry, std::uint64_t key) { return entry.order < key; });
  const auto index = static_cast<std::size_t>(at - entries_.begin());
  if (at != entries_.end() && at->order == order && !at->behaviour) {
    // Its own hole, left when it paused in this frame: filled in place.
    at->behaviour = &behaviour;
    behaviour.*slot_ = static_cast<int>(index);
    --holes_;
    return;
  }
  entries_.insert(at, {order, &behaviour});
  renumberFrom(index);
  if (!walking_) return;
  // Keep the walk on the behaviour it is at; a place ahead is reached in this walk.
  if (index <= cursor_) ++cursor_;
  // With the walk at 3 and its end at 5, an insertion at 2 moves them to 4 and 6.
  if (index <= walkEnd_) ++walkEnd_;
}

void UpdateList::remove(Behaviour& behaviour) {
  if (!contains(behaviour)) return;
  entries_[static_cast<std::size_t>(behaviour.*slot_)].behaviour = nullptr;
  behaviour.*slot_ = -1;
  ++holes_;
}

// Shifts entries without adjusting cursor_ or walkEnd_, so it belongs outside a walk.
void UpdateList::compact() {
  if (holes_ == 0) return;
  std::erase_if(entries_, [](const Entry& entry) { return entry.behaviour == nullptr; });
  holes_ = 0;
  renumberFrom(0);
}

void UpdateList::renumberFrom(std::size_t index) {
  for (std::size_t i = index; i < entries_.size(); ++i)
    if (Behaviour* behaviour = entries_[i].behaviour) behaviour->*slot_ = static_cast<int>(i);
}

}  // namespace engine
