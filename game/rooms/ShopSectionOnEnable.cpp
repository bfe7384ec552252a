/*
 * Registers the component and exposes its index to the engine's type description.
 */
#include "game/rooms/ShopSectionOnEnable.h"

namespace Generic {

void ShopSectionOnEnable::describe(engine::TypeDescriber<ShopSectionOnEnable>& d) {
  d.field("index", &ShopSectionOnEnable::index);
}

WOOLWOOD_COMPONENT(ShopSectionOnEnable)

}  // namespace Generic
