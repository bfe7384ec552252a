/*
 * Runs the designer bindings in list order, finding each method by name on its target, and then
 * the listeners added in code.
 */
#include "engine/core/EventList.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void EventList::invoke() const {
  // Copies, so that a listener may change the list while it runs.
  const std::vector<EventBinding> bindings = bindings_;
  // A listener removed during this run is still called, and one added waits for the next invoke.
  const std::vector<Listener> listeners = listeners_;
  for (const EventBinding& binding : bindings) {
    Component* target = binding.target.get();
    // Checked just before the call, so a target destroyed by an earlier binding is skipped too.
    if (!target) continue;
    if (Behaviour* behaviour = target->asBehaviour())
      behaviour->callMethod(binding.method, binding.arg);
    else
      Log::warning("event target " + target->typeName() + " takes no calls by name");
  }
  for (const Listener& listener : listeners) World::guarded("event listener", nullptr, listener);
}

}  // namespace engine
