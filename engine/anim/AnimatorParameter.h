#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/anim/AnimatorParameterType.h"

namespace engine {

// An animator parameter as game code names it, for setting it every frame without looking the name
// up each time: the animator it is used on finds the parameter's slot once and keeps it here, and
// looks again only after it has laid its parameters out anew (another controller, a restart) or when
// the handle is used on another animator or as another kind of parameter. Keep one per user of an
// animator (a member of the behaviour), so that it stays matched to that animator.
class AnimatorParameter {
 public:
  explicit AnimatorParameter(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

 private:
  friend class Animator;
  std::string name_;
  // The slot found last, for the parameter layout it was found in (0: none yet; every layout of
  // every animator has its own number) and the kind it was looked up as. -1: not declared there.
  mutable std::uint64_t layout_ = 0;
  mutable AnimatorParameterType type_ = AnimatorParameterType::Int;
  mutable int slot_ = -1;
};

}  // namespace engine
