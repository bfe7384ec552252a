#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class Collider;

enum class TriggerPhase { Enter, Stay, Exit };

// A component of game logic. Beside the lifecycle hooks of Component it gets the per-frame calls,
// the trigger contacts of colliders on its object, timed routines and calls by name.
//
// Routines belong to the behaviour that started them and end when its object becomes inactive or
// is destroyed (disabling the behaviour alone does not end them). Delayed and repeating calls by
// name keep running while the object is inactive and end when the behaviour is destroyed.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other) {}
  ~Behaviour() override = default;

  // Runs the routine's first step at once; refused (with a warning) on an inactive object.
  RoutineHandle startRoutine(Routine routine);
  // Starts a routine registered under this type's method table, with its optional argument.
  RoutineHandle startRoutine(std::string_view methodName, const MethodArg& arg = {});
  void stopRoutine(RoutineHandle id);
  void stopAllRoutines();
  bool isRoutineRunning(RoutineHandle id) const;

  // Calls a registered method by name after `delay` game seconds (and then every `period`).
  void invoke(std::string_view methodName, double delay);
  void invokeRepeating(std::string_view methodName, double delay, double period);
  void cancelInvoke();
  void cancelInvoke(std::string_view methodName);
  bool isInvoking() const;
  bool isInvoking(std::string_view methodName) const;

  // Calls a registered method by name at once; false if there is none of that name.
  bool callMethod(std::string_view methodName, const MethodArg& arg = {});

  // Pauses the per-frame calls (update and lateUpdate) of a behaviour that has nothing to do each
  // frame for a while, such as a note waiting on a pile: paused, it costs nothing per frame. Resumed,
  // it takes back its place in the frame's order. Routines, calls by name, triggers and the
  // lifecycle calls go on as usual; switching the behaviour off and on keeps it paused.
  void pauseUpdates();
  void resumeUpdates();
  bool updatesPaused() const { return updatesPaused_; }

  // Delivers a trigger contact of a collider on this object (called by the physics service);
  // whatever the handler throws is logged and contained.
  void sendTrigger(TriggerPhase phase, Collider& other);
  // False once the stay handler turned out to be the empty default: the physics service then tells
  // the behaviour no more stays (a contact that goes on is told every fixed step).
  bool hearsStays() const { return overridesTriggerStay_; }

  Behaviour* asBehaviour() override { return this; }

 protected:
  // A behaviour that does not override these is not called again after the first time.
  virtual void update();
  virtual void lateUpdate();
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& other);
  virtual void onTriggerExit(Collider& /*other*/) {}

 private:
  friend class World;
  friend class UpdateList;
  bool refuseInactiveStart() const;
  // Place in the frame's order, given when the behaviour is switched on; 0 while it is off.
  std::uint64_t updateOrder_ = 0;
  int updateIndex_ = -1;      // slot in the world's update list, -1 when not in it
  int lateUpdateIndex_ = -1;  // slot in the world's late update list
  bool updatesPaused_ = false;
  bool overridesUpdate_ = true;  // false once the default update ran
  bool overridesLateUpdate_ = true;
  bool overridesTriggerStay_ = true;  // false once the default stay handler ran
};

}  // namespace engine
