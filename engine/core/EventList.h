#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"

namespace engine {

// One designer binding: call `method` on `target` with an optional constant argument.
struct EventBinding {
  Ref<Component> target;
  std::string method;
  MethodArg arg;
};

// A designer event list (bindings set in the scene) plus listeners added in code. Each call is
// contained: a failing listener is logged and the others still run.
class EventList {
 public:
  using Listener = std::function<void()>;

  std::vector<EventBinding>& bindings() { return bindings_; }
  const std::vector<EventBinding>& bindings() const { return bindings_; }
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void invoke() const;

 private:
  std::vector<EventBinding> bindings_;
  std::vector<Listener> listeners_;  // not copied by the designer data of a clone
};

}  // namespace engine
