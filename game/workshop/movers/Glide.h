#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace workshop {

// The carry movers' shared glide: each frame the glide time grows by the frame time times `speed`;
// the moving object covers that fraction (of timeDuraion, clamped to 1) of its remaining way to
// the target; past 0.9 the glide is over. The glide time is never reset, so a mover's later glides
// end after their first step (game feel: they snap).
struct GlideStep {
  float& timeElapesed;
  float& percentageTime;
  bool& moving;
  float timeDuraion;
  float speed;
};

// One frame of a glide of `moving` towards `target`; `own`, when given, is set to half scale.
void glide(GlideStep g, engine::Transform& moving, engine::Vec3 target, float dt, engine::Transform* own);

// The carried item: the first child of the first hand slot under the character's "objectHolder".
engine::Transform* carriedItem(const engine::Transform& character);
// The character's "objectHolder" (its hand slots), or null.
engine::Transform* handSlots(const engine::Transform& character);

}  // namespace workshop
