#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Generic {

// A multicast event: handlers run in subscription order inside raise(). Unsubscribing removes the
// most recently added handler with the same target and method. raise() works on a snapshot, so a
// handler may unsubscribe itself (or others) while it runs; a handler whose target component has
// been destroyed is skipped, and one that throws is logged without stopping the rest.
template <class... Args>
class Multicast {
 public:
  template <class T>
  void subscribe(T* target, void (T::*method)(Args...)) {
    Handler handler;
    handler.target = target;
    handler.method = methodKey(method);
    if constexpr (std::is_base_of_v<engine::Object, T>) handler.life = target->lifeToken();
    handler.call = &callMethod<T>;
    handlers_.push_back(std::move(handler));
  }

  template <class T>
  void unsubscribe(T* target, void (T::*method)(Args...)) {
    const MethodKey key = methodKey(method);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
      if (it->target == target && it->method == key) {
        handlers_.erase(std::next(it).base());
        return;
      }
  }

  void raise(Args... args) const {
    if (handlers_.empty()) return;
    // The outermost raise keeps its snapshot's buffer for the next one; a raise from inside a
    // handler takes a snapshot of its own.
    std::vector<Handler> nested;
    std::vector<Handler>& snapshot = raising_ ? nested : snapshot_;
    const bool outermost = !raising_;
    raising_ = true;
    snapshot.assign(handlers_.begin(), handlers_.end());
    for (const Handler& handler : snapshot) {
      if (handler.life && !handler.life->alive) continue;
      engine::World::guarded("event handler", nullptr, [&] { handler.call(handler, args...); });
    }
    snapshot.clear();
    if (outermost) raising_ = false;
  }

  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  std::size_t count() const { return handlers_.size(); }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Handler {
    const void* target = nullptr;
    MethodKey method{};
    std::shared_ptr<engine::LifeToken> life;
    void (*call)(const Handler&, Args...) = nullptr;  // calls `method` on `target`
  };

  template <class T>
  static void callMethod(const Handler& handler, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, handler.method.data(), sizeof(method));
    (static_cast<T*>(const_cast<void*>(handler.target))->*method)(args...);
  }

  template <class M>
  static MethodKey methodKey(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  std::vector<Handler> handlers_;
  mutable std::vector<Handler> snapshot_;
  mutable bool raising_ = false;
};

}  // namespace Generic
