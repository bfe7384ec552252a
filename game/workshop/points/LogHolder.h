#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// One kind of item the character can hold in its hands: a fixed object under the character (`log`),
// shown when the item is picked up. Each kind has its own holder type on its own tagged object
// ("RawLogPlayer", "RawTablePlayer", ...), kept active so it can be found by its tag; the item
// shown hides itself when it is dropped.
class LogHolder : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> log;

  void Enablelog() {
    if (engine::GameObject* item = log.get()) item->setActive(true);
  }
  // The item is in the hands now.
  bool holding() const { return log && log->activeSelf(); }

  template <class T>
  static void describeHolder(engine::TypeDescriber<T>& d) {
    d.field("log", static_cast<engine::Ref<engine::GameObject> T::*>(&LogHolder::log))
        .method("Enablelog", static_cast<void (T::*)()>(&LogHolder::Enablelog));
  }
};

}  // namespace workshop
