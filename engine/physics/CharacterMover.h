#pragma once

#include <vector>

#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MovingBody.h"

namespace engine {

// Moves a character by the displacements its logic asks for and keeps it out of solid colliders.
// The character is an upright capsule (`radius`, `height`, its middle at `center`, by default
// standing on the object's pivot); it is also the character's collider, so it takes part in
// trigger contacts. Against solid shapes it slides: the part of a move that runs into a wall is
// dropped and the part along the wall is kept. There is no gravity: vertical moves are the
// caller's, but the character never sinks below the floor (y = 0) or into the top of a solid it
// stands on. Direct writes to the transform take effect at once.
class CharacterMover : public Collider, public MovingBody {
 public:
  float radius = 0.5f;
  float height = 2.0f;

  static void describe(TypeDescriber<CharacterMover>& d) {
    describeCommon(d);
    d.field("radius", &CharacterMover::radius).field("height", &CharacterMover::height);
  }

  CharacterMover() { center = Vec3(0.0f, 1.0f, 0.0f); }
  CharacterMover(const CharacterMover& other)
      : Collider(other), MovingBody(other), radius(other.radius), height(other.height) {}

  // Moves by `displacement` (world units), sliding along solid colliders.
  void move(Vec3 displacement);
  // The movement the last move made, per second of that frame's game time.
  Vec3 velocity() const { return velocity_; }
  // Standing on the floor or on a solid collider after the last move.
  bool isGrounded() const { return grounded_; }

  WorldShape worldShape() const override;

 protected:
  std::optional<ShapeValues> shapeValues() const override { return ShapeValues{radius, height, 0.0f}; }

 private:
  struct Blocker;
  void collectBlockers(const Bounds& reach, std::vector<Blocker>& out) const;

  Vec3 velocity_{0.0f};
  bool grounded_ = false;
};

}  // namespace engine
