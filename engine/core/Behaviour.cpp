/*
 * Connects a behaviour to its world: routines, delayed calls and frame lists are all kept there,
 * and the methods here pass on the request with this behaviour as its owner or target. Calls by
 * name first look the method up in the type's registered information, then run it inside
 * World::guarded. The default update hooks clear flags that tell whether a subclass has replaced
 * them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Gives null both when the behaviour has no type information and when its type lacks the method,
// so callers need a single test.
const MethodInfo* findMethod(const Behaviour& b, std::string_view name) {
  const TypeInfo* type = b.typeInfo();
  return type ? type->method(name) : nullptr;
}

void warnNoMethod(const Behaviour& b, std::string_view name) {
  Log::warning("no method '" + std::string(name) + "' on " + b.typeName() + " of '" + b.gameObject().name() +
               "'");
}
}  // namespace

// Routines only run on active objects; a start on an inactive one is refused with a warning.
bool Behaviour::refuseInactiveStart() const {
  if (gameObject().activeInHierarchy()) return false;
  Log::warning("a routine of " + typeName() + " cannot start: '" + gameObject().name() + "' is inactive");
  return true;
}

// The routine is registered with this behaviour as owner, which is what stopAllRoutines later
// selects by. A refused start returns an empty handle.
RoutineHandle Behaviour::startRoutine(Routine routine) {
  if (refuseInactiveStart()) return {};
  return world().routines().start(std::move(routine), this);
}

RoutineHandle Behaviour::startRoutine(std::string_view methodName, const MethodArg& arg) {
  const MethodInfo* method = findMethod(*this, methodName);
  // A plain method is refused here as well, with the same warning as a missing one.
  if (!method || !method->routine) {
    warnNoMethod(*this, methodName);
    return {};
  }
  // Tested before the routine is made, so a refused start never calls the method at all.
  if (refuseInactiveStart()) return {};
  Routine routine;
  World::guarded("routine start", this, [&] { routine = method->routine(*this, arg); });
  return startRoutine(std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }
void Behaviour::stopAllRoutines() { world().routines().stopAll(this); }
bool Behaviour::isRoutineRunning(RoutineHandle handle) const { return world().routines().isRunning(handle); }

void Behaviour::invoke(std::string_view methodName, double delay) {
  world().invoke(*this, methodName, delay);
}
void Behaviour::invokeRepeating(std::string_view methodName, double delay, double period) {
  world().invoke(*this, methodName, delay, period);
}
void Behaviour::cancelInvoke() { world().cancelInvoke(*this); }
void Behaviour::cancelInvoke(std::string_view methodName) {
  // An empty name cancels nothing; cancelling everything takes the overload without a name.
  if (!methodName.empty()) world().cancelInvoke(*this, methodName);
}
bool Behaviour::isInvoking() const { return world().isInvoking(*this); }
bool Behaviour::isInvoking(std::string_view methodName) const {
  return !methodName.empty() && world().isInvoking(*this, methodName);
}

// True means the method was found, not that it did its work: a routine method on an inactive
// object is refused with a warning and still gives true. Plain methods are called without a test
// for activity.
bool Behaviour::callMethod(std::string_view methodName, const MethodArg& arg) {
  const MethodInfo* method = findMethod(*this, methodName);
  if (!method) {
    warnNoMethod(*this, methodName);
    return false;
  }
  if (method->routine) {
    startRoutine(methodName, arg);
    return true;
  }
  World::guarded("call", this, [&] { method->call(*this, arg); });
  return true;
}

// Reached only when a subclass does not override the hook or its override calls the base, so such
// an override clears the flag too.
void Behaviour::update() { overridesUpdate_ = false; }
void Behaviour::lateUpdate() { overridesLateUpdate_ = false; }

void Behaviour::pauseUpdates() {
  // Pauses do not nest: repeated calls leave the lists once, and a single resumeUpdates undoes
  // them all.
  if (updatesPaused_) return;
  updatesPaused_ = true;
  world().leaveFrameLists(*this);
}

void Behaviour::resumeUpdates() {
  if (!updatesPaused_) return;
  updatesPaused_ = false;
  world().returnToFrameLists(*this);
}

// Clears its flag in the same way as the default update.
void Behaviour::onTriggerStay(Collider& /*other*/) { overridesTriggerStay_ = false; }

void Behaviour::sendTrigger(TriggerPhase phase, Collider& other) {
  World::guarded("trigger", this, [&] {
    switch (phase) {
      case TriggerPhase::Enter:
        onTriggerEnter(other);
        break;
      case TriggerPhase::Stay:
        onTriggerStay(other);
        break;
      case TriggerPhase::Exit:
        onTriggerExit(other);
        break;
    }
  });
}

}  // namespace engine
