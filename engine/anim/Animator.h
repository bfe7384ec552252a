#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorControllerRegistry.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorParameterType.h"
#include "engine/anim/PartPose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

class AnimatorController;
class Transform;

// Drives the visual parts of an object through a named animator controller (see
// AnimatorControllerRegistry), from named int, float, bool and trigger parameters. AnimatorSystem
// evaluates every active and enabled animator once per frame, after tweens and before the late
// per-frame calls.
//
// - The controller declares its parameters; setting or reading one it does not declare does nothing
//   and logs a warning (once per name). Without a controller, parameters are only stored.
// - A name may be a bool and a trigger at once; the two values are separate.
// - A trigger stays set until the controller consumes it in an evaluation; triggerCount() counts the
//   times it was consumed.
// - The scene field `controller` names the first controller; setController() may change it at any
//   time, starting the new controller's entry state and putting the old parts back at rest.
// - `events` call methods by name on the object's behaviours at clip times of states.
class Animator : public Component {
 public:
  float speed = 1.0f;  // scales every clip, with the controller's speed parameter
  std::vector<AnimationEvent> events;

  Animator() = default;
  // A copy takes the designer values; parameters, state and poses start afresh.
  Animator(const Animator& other);

  static void describe(TypeDescriber<Animator>& d) {
    d.field("controller", &Animator::controller_)
        .field("speed", &Animator::speed)
        .field("events", &Animator::events);
  }

  // --- parameters -------------------------------------------------------------------------------
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  // Moves the float towards `target` with critically damped smoothing: about `dampTime` seconds to
  // get there, `deltaTime` being this step (the frame time). The speed is kept between calls.
  void setFloat(std::string_view name, float target, float dampTime, float deltaTime);
  float getFloat(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;
  // Times the trigger was consumed by the controller.
  int triggerCount(std::string_view name) const;
  bool hasParameter(std::string_view name, AnimatorParameterType type) const;

  // Clears a set trigger and counts it; true if it was set.
  bool consumeTrigger(std::string_view name);
  // True once each time the bool has switched from false to true since the last call.
  bool boolSwitchedOn(std::string_view name);

  // --- by a handle the caller keeps (the same as by its name, without looking the name up) --------
  void setInteger(const AnimatorParameter& parameter, int value);
  void setFloat(const AnimatorParameter& parameter, float value);
  void setFloat(const AnimatorParameter& parameter, float target, float dampTime, float deltaTime);
  void setBool(const AnimatorParameter& parameter, bool value);
  void setTrigger(const AnimatorParameter& parameter);

  // --- by index, for the controller in use --------------------------------------------------------
  // The index is what the controller's declare() returned; its update() and writePose() read and
  // write parameters this way, without looking names up.
  int getInteger(int parameter) const { return static_cast<int>(parameters_[index(parameter)].value); }
  float getFloat(int parameter) const { return parameters_[index(parameter)].value; }
  bool getBool(int parameter) const { return parameters_[index(parameter)].value != 0; }
  // Controllers ask for these every evaluation, mostly to hear that nothing is set: kept inline.
  bool consumeTrigger(int parameter) { return consume(parameters_[index(parameter)]); }
  bool boolSwitchedOn(int parameter) { return switchedOn(parameters_[index(parameter)]); }
  // True once after each setBool(.., true), even one that found the bool already on: a bool set again
  // is a renewed sign (a second pick-up that sets "CarryWood" again).
  bool boolSetOn(int parameter) {
    Parameter& p = parameters_[index(parameter)];
    const bool set = p.setOn;
    p.setOn = false;
    return set;
  }

  // --- controller and state ---------------------------------------------------------------------
  // The name of the controller to use (empty: none).
  const std::string& controller() const { return controller_; }
  // Switches at once; the same name again changes nothing.
  void setController(std::string name);
  // Starts over as a new copy would: parameters at the controller's defaults, its first state,
  // nothing remembered, the parts back at rest (an object kept for reuse).
  void restart();
  // The controller in use (null when none is named or the name is unknown).
  const AnimatorController* activeController() const { return active_; }
  int state() const { return state_; }
  const std::string& stateName() const;
  // Seconds since the state was entered, at clip speed.
  double stateTime() const { return stateTime_; }
  // Position in the state's clip: wraps for a looping clip, stops at the end otherwise.
  double clipTime() const;
  // stateTime() / clip length (above 1 after the first cycle of a looping clip).
  double normalizedTime() const;
  // A non-looping state's clip has played to its end.
  bool stateFinished() const;
  // Enters a state from the start, even when it is the current one; by name for game code.
  void play(int stateIndex);
  void play(std::string_view stateName);
  // Enters a state unless it is the current one.
  void goTo(int stateIndex);
  // Per-animator numbers a controller keeps between evaluations (latches, remembered values), by
  // the slot its addMemory() gave.
  float& memory(int slot) { return memory_[index(slot)]; }
  float memory(int slot) const { return memory_[index(slot)]; }

  // --- evaluation -------------------------------------------------------------------------------
  // One evaluation over `deltaTime` seconds of game time (called by AnimatorSystem).
  void evaluate(double deltaTime);
  // The poses written by the last evaluation (what the renderer and tests read).
  const std::vector<PartPose>& poses() const { return poses_; }
  const PartPose* pose(std::string_view part) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    float value = 0;
    float velocity = 0;  // of a damped float
    float seen = 0;      // a bool's value at the last boolSwitchedOn
    bool setOn = false;  // a bool set to true since the last boolSetOn
    int consumed = 0;
  };
  // The applied version of a binding no pose has been applied through yet: no part ever gets that far.
  static constexpr std::uint64_t kNotApplied = ~std::uint64_t{0};
  // Where a part of the controller is, and its rest pose, taken when it was first found; then the
  // pose last applied and the part's local version right after, so that a pose that has not changed
  // on a part nobody else has moved since is not worked out and written again.
  struct Binding {
    Ref<Transform> transform;
    Vec3 restPosition{0.0f};
    Quat restRotation = identityRotation();
    Vec3 restScale{1.0f};
    std::uint64_t appliedVersion = kNotApplied;
    Vec3 lastOffset{0.0f};
    Quat lastRotation = identityRotation();
    Vec3 lastScale{1.0f};
  };

  static std::size_t index(int i) { return static_cast<std::size_t>(i); }
  // Clears a set trigger and counts it; true if it was set.
  static bool consume(Parameter& p) {
    if (p.value == 0) return false;
    p.value = 0;
    ++p.consumed;
    return true;
  }
  // True when the bool is on and was off when last looked at.
  static bool switchedOn(Parameter& p) {
    const bool on = p.value != 0;
    const bool switched = on && p.seen == 0;
    p.seen = on ? 1.0f : 0.0f;
    return switched;
  }
  // What the setters do with the parameter they found.
  void setValue(Parameter& p, float value);
  void setPlainly(Parameter& p, float value);
  void damp(Parameter& p, float target, float dampTime, float deltaTime);
  void setBoolean(Parameter& p, bool value);
  Parameter* find(std::string_view name, AnimatorParameterType type);
  const Parameter* find(std::string_view name, AnimatorParameterType type) const;
  // The parameter to write, or null (with a warning) when the controller does not declare it.
  Parameter* writable(std::string_view name, AnimatorParameterType type);
  // The same through the handle's slot, looked up only when the handle was not filled in for this
  // layout and kind.
  Parameter* writable(const AnimatorParameter& handle, AnimatorParameterType type);
  const Parameter* readable(std::string_view name, AnimatorParameterType type) const;
  void warnUnknown(std::string_view name, AnimatorParameterType type) const;
  // Takes the named controller on first use, and again after the registry changed. The name only
  // changes through setController() (and the scene loader, before the animator is first enabled), so
  // it needs no comparing here.
  void resolveController() {
    if (!resolved_ || resolvedGeneration_ != AnimatorControllerRegistry::generation()) takeController();
  }
  void ensureResolved() const;
  // What taking a controller does with the parameter values stored before.
  enum class StoredValues { Keep, Reset };
  // Lays out parameters, poses and memory for the named controller and enters its first state.
  void takeController(StoredValues stored = StoredValues::Keep);
  void layOutParameters(StoredValues stored);
  // clipTime() of a looping state of that length.
  double loopTime(double length) const;
  void applyPoses();
  // What applyPoses() writes of one pose: what changed since the last on a part nobody else has
  // moved, or the whole pose.
  static void applyChanges(Binding& binding, const PartPose& pose, Transform& part, bool offset,
                           bool rotation, bool scale);
  static void applyWhole(Binding& binding, const PartPose& pose, Transform& part);
  void restoreRest();
  Transform* bindPart(std::size_t part);
  void fireEvents(double from, double to);
  void callEvent(const AnimationEvent& event);

  // A number no other layout of parameters, of any animator, has had.
  static std::uint64_t newLayout();

  // With a controller: its declared parameters in its order, then any others stored before.
  std::vector<Parameter> parameters_;
  // Changes whenever parameters_ is laid out anew or grows: what handles check their slot against.
  std::uint64_t layout_ = newLayout();
  std::vector<Parameter> parameterScratch_;  // of layOutParameters, kept for its capacity
  std::vector<bool> parameterTaken_;
  std::vector<float> memory_;
  mutable std::vector<std::string> warned_;
  const AnimatorController* active_ = nullptr;
  std::string controller_;
  unsigned resolvedGeneration_ = 0;
  bool resolved_ = false;
  int state_ = -1;
  double stateTime_ = 0;
  // The last loopTime() and the state time it was for (-1: none since the state was entered).
  mutable double loopTime_ = 0;
  mutable double loopTimeFor_ = -1;
  bool justEntered_ = false;
  // Something the controller's update reads has changed since it last ran: a parameter set to
  // another value, a bool set on again, a state entered, another controller.
  bool inputsChanged_ = true;
  std::vector<PartPose> poses_;    // one per part of the controller
  std::vector<Binding> bindings_;  // one per part of the controller
};

}  // namespace engine
