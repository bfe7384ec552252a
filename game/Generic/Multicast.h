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
    handler.call = [target, method](Args... args) { (target->*method)(args...); };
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
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& handler : snapshot) {
      if (handler.life && !handler.life->alive) continue;
      engine::World::guarded("event handler", nullptr, [&] { handler.call(args...); });
    }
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
    std::function<void(Args...)> call;
  };

  template <class M>
  static MethodKey methodKey(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  std::vector<Handler> handlers_;
};

}  // namespace Generic
