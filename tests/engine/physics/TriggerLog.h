#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeDescriber.h"

namespace engine::testing {

// Every trigger call of every TriggerLog, as "receiver:Phase:other", in the order they ran.
std::vector<std::string>& triggerLog();

// A behaviour that writes its trigger calls to the log and can run an action on each one.
class TriggerLog : public Behaviour {
 public:
  std::string label;  // written instead of the object's name when set
  std::function<void(TriggerLog& self, Collider& other)> onEnter;
  std::function<void(TriggerLog& self, Collider& other)> onStay;
  int enters = 0, stays = 0, exits = 0;

  static void describe(TypeDescriber<TriggerLog>& d) { d.field("label", &TriggerLog::label); }

 protected:
  void onTriggerEnter(Collider& other) override {
    ++enters;
    record("Enter", other);
    if (onEnter) onEnter(*this, other);
  }
  void onTriggerStay(Collider& other) override {
    ++stays;
    record("Stay", other);
    if (onStay) onStay(*this, other);
  }
  void onTriggerExit(Collider& other) override {
    ++exits;
    record("Exit", other);
  }

 private:
  void record(const char* phase, Collider& other) const {
    triggerLog().push_back((label.empty() ? gameObject().name() : label) + ":" + phase + ":" +
                           other.gameObject().name());
  }
};

}  // namespace engine::testing
