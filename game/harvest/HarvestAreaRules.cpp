#include "game/harvest/HarvestAreaRules.h"

#include <cstddef>
#include <utility>

#include "engine/tween/TweenSystem.h"

namespace Generic {

SubRoomAreaManager* ChooseGrownSubRoom(engine::World& world, const std::string& area,
                                       const std::vector<engine::Ref<SubRoomAreaManager>>& subRooms) {
  std::vector<SubRoomAreaManager*> grown;
  for (const engine::Ref<SubRoomAreaManager>& sub : subRooms)
    if (sub && sub->isGrowthComplete) grown.push_back(sub.get());
  // A sub-room not listed here told us; with nothing grown there is nothing to choose from.
  if (grown.empty()) {
    engine::Log::warning(area + ": no grown sub-room among subAeras");
    return nullptr;
  }
  const int pick = world.random().range(0, static_cast<int>(grown.size()));
  return grown[static_cast<std::size_t>(pick)];
}

void WalkToHarvestSpot(const Harvester& harvester, const SubRoomAreaManager& sub, float seconds,
                       std::function<void()> onArrival) {
  engine::Transform* body = harvester.transform();
  if (!body) return;
  harvester.SetHoldingItem(sub.holdingItem);
  harvester.SetMovement(false);
  engine::TweenSystem& tweens = engine::TweenSystem::of(body->gameObject().world());
  if (engine::Transform* spot = sub.harvestPoint.get()) {
    tweens.move(*body, spot->position(), seconds).onComplete(std::move(onArrival));
    body->setRotation(spot->rotation());
  } else {
    tweens.delayedCall(seconds, std::move(onArrival));
  }
  harvester.SetAnimation(AnimationType_MainCharacter::Walking);
}

bool HarvestBlocked(const SubRoomAreaManager* chosen, bool alreadyTrigger) {
  if (!chosen) return true;
  return alreadyTrigger || (chosen->harvestStackObject && chosen->harvestStackObject->activeInHierarchy());
}

}  // namespace Generic
