#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldTraits.h"
#include "game/Generic/EnumClass.h"

namespace Generic {

// A designer's note of a part of a machine and the kind it stands for; the game does not use it.
struct MachineElements {
  Holding_item elementType = Holding_item::none;
  engine::Ref<engine::GameObject> elementObject;

  static void describe(engine::RecordDescriber<MachineElements>& d);
};

}  // namespace Generic
