/*
 * Walks a character towards a point by its mover alone and measures how far it stands from a box,
 * both on the ground plane.
 */
#include "tests/game/support/StraightWalk.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/WorldShape.h"

namespace Generic::test {

namespace {
engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void walkStraightAt(engine::World& world, engine::CharacterMover& mover, engine::Vec3 from,
                    engine::Vec3 target, double step, float speed, int frames) {
  engine::Transform& body = mover.transform();
  body.setPosition(from);
  world.step(step);
  for (int i = 0; i < frames; ++i) {
    const engine::Vec3 way = flat(target - body.position());
    const float length = glm::length(way);
    // The cap stops the last stride from overshooting: speed 3 and step 0.02 give 0.06, but with
    // 0.05 left it moves 0.05.
    if (length > 1e-3f) mover.move(way / length * std::min(speed * static_cast<float>(step), length));
    world.step(step);
  }
}

float clearanceFrom(const engine::BoxCollider& box, const engine::CharacterMover& mover) {
  const engine::WorldShape shape = box.worldShape();
  const engine::Vec3 local = glm::inverse(shape.rotation) * (mover.transform().position() - shape.center);
  const float outX = std::abs(local.x) - shape.halfExtents.x;
  const float outZ = std::abs(local.z) - shape.halfExtents.z;
  // The larger overhang decides: half extents of 1, a centre at local x 1.5, z 0 and radius 0.3
  // give 0.5 - 0.3 = 0.2.
  return std::max(outX, outZ) - mover.radius;
}

}  // namespace Generic::test
