#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/workshop/points/RawSource.h"

namespace workshop {

// The timed show of the metal, stone and wool machines once a raw item is dropped into them: the
// raw source can be worked again at once, the machine animates for `workSeconds` (from 0.1 s on),
// then a product lies at `at`. `begin` is the machine's own flag, cleared at the end.
engine::Routine runProductMachine(engine::World& world, engine::Ref<RawSource> source,
                                  engine::Ref<engine::Animator> anim, double workSeconds,
                                  engine::Ref<engine::GameObject> product, engine::Ref<engine::Transform> at,
                                  bool* begin);

}  // namespace workshop
