#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// Marks a shop section object with its place in the shop; it has no behaviour of its own.
class ShopSectionOnEnable : public engine::Behaviour {
 public:
  int index = 0;

  static void describe(engine::TypeDescriber<ShopSectionOnEnable>& d);
};

}  // namespace Generic
