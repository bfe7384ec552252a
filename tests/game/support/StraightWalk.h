#pragma once

#include "engine/math/Types.h"

namespace engine {
class BoxCollider;
class CharacterMover;
class World;
}  // namespace engine

namespace Generic::test {

// Puts the character at `from` and walks it straight at `target` through its mover alone, at
// `speed` metres a second for `frames` steps of `step` seconds (it stops where it gets there or
// where something solid stops it).
void walkStraightAt(engine::World& world, engine::CharacterMover& mover, engine::Vec3 from,
                    engine::Vec3 target, double step, float speed, int frames = 120);

// How far the mover's centre is outside the box's footprint grown by the mover's radius (negative:
// it sank in).
float clearanceFrom(const engine::BoxCollider& box, const engine::CharacterMover& mover);

}  // namespace Generic::test
