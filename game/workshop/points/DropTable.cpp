#include "game/workshop/points/DropTable.h"

#include "engine/physics/Collider.h"

namespace workshop {

void DropTable::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& zone = other.gameObject();
  if (!zone.compareTag("ProductDropStack")) return;
  ps = zone.getComponent<ProductStacks>();
  // A full shelf takes nothing: the table stays in the hands.
  if (!ps || ps->roomLeft() <= 0) return;
  ReadytoDrop = true;
  readyToDropInPS = true;
  Check();
}

WOOLWOOD_COMPONENT(DropTable)

}  // namespace workshop
