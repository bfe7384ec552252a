#pragma once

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
// states (Animator::play restarts a state, Animator::goTo enters it only if it is not current); then
// the animator's clock moves on, scaled by the float parameter "speedMultiplayer" when the controller
// declares it; then writePose() poses the parts for the current state at its clip time.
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
  // Index of the state of that name, or -1.
  int stateIndex(std::string_view stateName) const;
  bool declares(std::string_view parameter, AnimatorParameterType type) const;
  // The state an animator starts in.
  int entryState() const { return 0; }

  virtual void update(Animator& animator) const = 0;
  // Appends the poses of the parts for the animator's current state; parts left out rest.
  virtual void writePose(const Animator& animator, std::vector<PartPose>& poses) const = 0;

 protected:
  void declare(std::string parameter, AnimatorParameterType type, float defaultValue = 0);
  // Declares the same name as a bool and a trigger.
  void declareBoolAndTrigger(const std::string& parameter);
  int addState(std::string stateName, double length, bool loop);

 private:
  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
};

}  // namespace engine
