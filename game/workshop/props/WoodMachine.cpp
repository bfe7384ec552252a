/*
 * Moves wood from a character's hand pile to the rack while the trigger contact lasts.
 * onTriggerStay() parents each taken item to the rack at once, so childCount() already includes
 * logs still in flight and holds the limit of four. animate() then only carries the item across
 * and settles it.
 */
#include "game/workshop/props/WoodMachine.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/workshop/WorkshopMath.h"
#include "game/workshop/player/PlayersHands.h"
#include "game/workshop/player/iteam.h"

namespace workshop {

void WoodMachine::onTriggerStay(engine::Collider& other) {
  PlayersHands* hands = other.gameObject().getComponent<PlayersHands>();
  engine::Transform* rack = GatheringPoint.get();
  if (!hands || !rack) return;
  std::size_t index = 0;
  // The list shrinks as logs are taken: the walk ends as soon as the index is past its end.
  while (rack->childCount() < kMostGathered && index < hands->currentObejcts.size()) {
    engine::Transform* item = hands->currentObejcts[index].get();
    const iteam* loose = item ? item->gameObject().getComponent<iteam>() : nullptr;
    if (loose && loose->type == iteam::types::wood) {
      item->setParent(rack);
      startRoutine(animate(engine::Ref<engine::Transform>(item), rack->position()));
      if (auto* sphere = item->gameObject().getComponent<engine::SphereCollider>()) sphere->setEnabled(false);
      hands->currentObejcts.erase(hands->currentObejcts.begin() + static_cast<std::ptrdiff_t>(index));
      hands->arenge();
    }
    // The index moves on by 2 even after a removal has shortened the list, so some items are
    // passed over in this call and left for a later one.
    index += 2;
  }
}

// The target position was read when the flight began; the rack's rotation is read on arrival.
engine::Routine WoodMachine::animate(engine::Ref<engine::Transform> obj, engine::Vec3 pos) {
  co_await engine::WaitForSeconds{0.001};
  while (obj) {
    const float distance = glm::distance(obj->position(), pos);
    obj->setPosition(moveTowards(obj->position(), pos, 0.5f));
    // The distance was measured before the move above, so the item settles on the first pass that
    // starts within 0.1 of the target.
    if (distance < 0.1f) {
      obj->setPosition(pos);
      if (GatheringPoint) obj->setRotation(GatheringPoint->rotation());
      co_await engine::NextFrame{};
      co_return;
    }
    co_await engine::WaitForSeconds{0.001};
  }
}

void WoodMachine::describe(engine::TypeDescriber<WoodMachine>& d) {
  d.field("GatheringPoint", &WoodMachine::GatheringPoint).field("capacity", &WoodMachine::capacity);
}

WOOLWOOD_COMPONENT(WoodMachine)

}  // namespace workshop
