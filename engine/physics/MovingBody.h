#pragma once

namespace engine {

// Marks a component that moves its object on its own: a character mover, a rigid body (kinematic
// included), a navigation agent. Trigger contacts need a moving body on at least one of the two
// colliders' objects (or an ancestor of it), so that zones and walls placed in the scene never
// fire on each other. A component takes part by deriving from it after its Component base:
//   class Walker : public Component, public MovingBody { ... };
class MovingBody {
 public:
  virtual ~MovingBody() = default;

 protected:
  MovingBody() = default;
  MovingBody(const MovingBody&) = default;
  MovingBody& operator=(const MovingBody&) = default;
};

}  // namespace engine
