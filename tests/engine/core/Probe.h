#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/scene/TypeDescriber.h"

namespace engine::testing {

// Every lifecycle call of every Probe, as "label:call", in the order they ran.
std::vector<std::string>& probeLog();

// A behaviour that writes its calls to the probe log; its label is its object's name unless set.
class Probe : public Behaviour {
 public:
  std::string label;
  int value = 0;
  Ref<GameObject> target;
  Ref<GameObject> other;
  bool throwInUpdate = false;
  bool hideSelfOnEnable = false;
  Ref<GameObject> destroyInOnDestroy;  // asked to go from inside this probe's destruction call
  int updates = 0;
  int calls = 0;

  static void describe(TypeDescriber<Probe>& d) {
    d.field("label", &Probe::label)
        .field("value", &Probe::value)
        .field("target", &Probe::target)
        .field("other", &Probe::other)
        .method("Ping", &Probe::ping)
        .method("Add", &Probe::add);
  }
  void ping() {
    ++calls;
    record("Ping");
  }
  void add(int amount) { value += amount; }

  std::string name() const { return label.empty() ? gameObject().name() : label; }
  void record(const std::string& call) const { probeLog().push_back(name() + ":" + call); }

 protected:
  void awake() override { record("awake"); }
  void onEnable() override {
    record("onEnable");
    if (hideSelfOnEnable) gameObject().setActive(false);
  }
  void start() override { record("start"); }
  void update() override {
    ++updates;
    record("update");
    if (throwInUpdate) throw std::runtime_error("probe failed on purpose");
  }
  void lateUpdate() override { record("lateUpdate"); }
  void onDisable() override { record("onDisable"); }
  void onDestroy() override {
    record("onDestroy");
    if (destroyInOnDestroy) world().destroy(*destroyInOnDestroy);
  }
};

// Starts before everything else that starts in the same frame.
class EarlyProbe : public Probe {
 public:
  static void describe(TypeDescriber<EarlyProbe>& d) { d.executionOrder(-100); }
};

}  // namespace engine::testing
