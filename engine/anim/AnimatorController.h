#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorParameterType.h"
#include "engine/anim/PartPose.h"

namespace engine {

class Animator;

// What turns an animator's parameters and clock into motion: a small state machine of clips, each
// written as code that poses the object's visual parts. Controllers hold no per-object state (one
// instance serves every animator naming it); an animator keeps its state, clock and memory.
//
// Each evaluation: update() reads the parameters, consumes the triggers it reacts to and switches
// states (Animator::play restarts a state, Animator::goTo enters it only if it is not current), unless
// the state is steady and nothing it reads has changed since it last ran; then
// the animator's clock moves on, scaled by the float parameter "speedMultiplayer" when the controller
// declares it; then writePose() poses the parts for the current state at its clip time.
//
// Everything a controller names (parameters, parts, remembered values) is declared once, in its
// constructor, which hands back an index; update() and writePose() work with those indices only, so
// an evaluation compares no names. An animator lays out its parameters, poses and memory in the
// controller's order when it takes the controller on.
class AnimatorController {
 public:
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    float defaultValue = 0;  // ints and bools too (non-zero is true)
  };
  struct State {
    std::string name;
    double length;  // seconds at speed 1
    bool loop;
    // update() decides here on the parameters alone, not on the clip's progress: run again with
    // nothing set since and no state entered, it would change nothing, so the animator skips it.
    bool steady = false;
  };

  // The float parameter that scales the clip speed of every state.
  static constexpr std::string_view kSpeedParameter = "speedMultiplayer";

  explicit AnimatorController(std::string name) : name_(std::move(name)) {}
  virtual ~AnimatorController() = default;
  AnimatorController(const AnimatorController&) = delete;
  AnimatorController& operator=(const AnimatorController&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  // The visual parts the controller poses (child objects found by name or path), by part index.
  const std::vector<std::string>& parts() const { return parts_; }
  // How many numbers an animator keeps for this controller between evaluations.
  int memorySize() const { return memorySize_; }
  // Index of the state of that name, or -1.
  int stateIndex(std::string_view stateName) const;
  // Index of the parameter of that name and type, or -1.
  int parameterIndex(std::string_view parameter, AnimatorParameterType type) const;
  bool declares(std::string_view parameter, AnimatorParameterType type) const;
  // Index of the clip speed parameter, or -1 when the controller has none.
  int speedParameter() const { return speedParameter_; }
  // The state an animator starts in.
  int entryState() const { return 0; }

  virtual void update(Animator& animator) const = 0;
  // Poses the parts for the animator's current state: `poses` holds one pose per part, in the
  // order of parts(), each at rest (no offset, rotation or scale) when the call begins; a part left
  // alone rests.
  virtual void writePose(const Animator& animator, std::vector<PartPose>& poses) const = 0;

 protected:
  // Each returns the index its update() and writePose() use.
  int declare(std::string parameter, AnimatorParameterType type, float defaultValue = 0);
  // Declares the same name as a bool and a trigger; returns the bool's index (the trigger's is next).
  int declareBoolAndTrigger(const std::string& parameter);
  int addState(std::string stateName, double length, bool loop);
  // Marks states steady (see State::steady); a state is not, unless marked.
  void markSteady(std::initializer_list<int> states);
  int addPart(std::string part);
  // A number the animator keeps between evaluations (a latch, a remembered value); starts at 0.
  int addMemory() { return memorySize_++; }

 private:
  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<std::string> parts_;
  int memorySize_ = 0;
  int speedParameter_ = -1;
};

}  // namespace engine
