#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Generic {

// Shows or hides a scene object that may be missing from the scene.
void SetActiveIfSet(const engine::Ref<engine::GameObject>& object, bool active);

// The bought-area celebration shared by rooms and sub-rooms: `content` is shown `height` above its
// resting place and drops to world height 0 over `seconds`; as it lands, `effect` appears, the
// unlock sound plays with a success pulse and the scene's purchase celebration pops it.
void DropInUnlocked(engine::GameObject& content, float height, float seconds,
                    const engine::Ref<engine::GameObject>& effect);

}  // namespace Generic
