#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// The behaviours that get one kind of per-frame call (update, or late update), in the order they
// were switched on. Each entry carries that order as a key, so that a behaviour leaving the list
// for a while (its per-frame calls paused) comes back to the very place it left, as if it had
// stayed in the list and been skipped: the frame keeps its order however often behaviours pause.
//
// Removal leaves a hole (a list being walked keeps its indices); compact() closes the holes. A
// behaviour added while the list is walked waits for the next walk; one coming back to its place
// is called in this walk when its place is still ahead.
class UpdateList {
 public:
  // `slot` is the behaviour's field that keeps its index in this list (-1 when it is not in it).
  explicit UpdateList(int Behaviour::*slot) : slot_(slot) {}

  // Adds at the end; `order` is larger than every order in the list.
  void append(Behaviour& behaviour, std::uint64_t order);
  // Puts a behaviour back at the place of its `order`.
  void restore(Behaviour& behaviour, std::uint64_t order);
  void remove(Behaviour& behaviour);
  bool contains(const Behaviour& behaviour) const;
  // Closes the holes left by removals.
  void compact();
  // Behaviours in the list, holes not counted.
  std::size_t size() const { return entries_.size() - holes_; }

  // Calls `call` on every behaviour in the list when the walk begins, in order.
  template <class F>
  void forEach(F&& call) {
    walking_ = true;
    walkEnd_ = entries_.size();
    for (cursor_ = 0; cursor_ < walkEnd_; ++cursor_)
      if (Behaviour* behaviour = entries_[cursor_].behaviour) call(*behaviour);
    walking_ = false;
  }

 private:
  struct Entry {
    std::uint64_t order;
    Behaviour* behaviour;  // null: a hole
  };

  void renumberFrom(std::size_t index);

  int Behaviour::*slot_;
  std::vector<Entry> entries_;  // sorted by order
  std::size_t holes_ = 0;
  bool walking_ = false;
  std::size_t cursor_ = 0;
  std::size_t walkEnd_ = 0;
};

}  // namespace engine
