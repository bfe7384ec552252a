#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A first-in first-out queue on a ring of kept slots: once it has held its longest line, pushing
// and popping allocate nothing (a std::deque keeps freeing and taking blocks as the line moves
// along). Grows by doubling when full. A popped or cleared slot is reset to a default value at
// once, so the queue holds on to nothing it no longer lists.
template <class T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  std::size_t capacity() const { return slots_.size(); }

  T& front() { return slots_[head_]; }
  const T& front() const { return slots_[head_]; }
  // The entry `i` places behind the front.
  T& operator[](std::size_t i) { return slots_[wrap(head_ + i)]; }
  const T& operator[](std::size_t i) const { return slots_[wrap(head_ + i)]; }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (count_ == slots_.size()) grow();
    T& slot = slots_[wrap(head_ + count_)];
    slot = T(std::forward<Args>(args)...);
    ++count_;
    return slot;
  }
  void push_back(T value) { emplace_back(std::move(value)); }

  void pop_front() {
    slots_[head_] = T();
    head_ = wrap(head_ + 1);
    --count_;
  }

  // Room for `count` entries at once, the order kept.
  void reserve(std::size_t count) {
    if (count > slots_.size()) regrow(count);
  }

  void clear() {
    while (!empty()) pop_front();
    head_ = 0;
  }

 private:
  std::size_t wrap(std::size_t index) const { return index < slots_.size() ? index : index - slots_.size(); }

  void grow() { regrow(slots_.empty() ? kFirstCapacity : 2 * slots_.size()); }

  void regrow(std::size_t capacity) {
    std::vector<T> larger(capacity);
    for (std::size_t i = 0; i < count_; ++i) larger[i] = std::move((*this)[i]);
    slots_.swap(larger);
    head_ = 0;
  }

  static constexpr std::size_t kFirstCapacity = 8;
  std::vector<T> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace engine
