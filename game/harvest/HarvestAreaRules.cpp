/*
 * Shared steps of harvesting: choosing a grown sub-room at random, walking the harvester to it,
 * and telling whether a harvest must wait. The functions keep no state of their own; callers pass
 * in what they need.
 */
#include "game/harvest/HarvestAreaRules.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/tween/TweenSystem.h"

namespace Generic {

SubRoomAreaManager* ChooseGrownSubRoom(engine::World& world, const std::string& area,
                                       const std::vector<engine::Ref<SubRoomAreaManager>>& subRooms) {
  auto isGrown = [](const engine::Ref<SubRoomAreaManager>& sub) { return sub && sub->isGrowthComplete; };
  const auto grown = std::count_if(subRooms.begin(), subRooms.end(), isGrown);
  // A sub-room not listed here told us; with nothing grown there is nothing to choose from.
  if (grown == 0) {
    engine::Log::warning(area + ": no grown sub-room among subAeras");
    return nullptr;
  }
  // The pick-th grown one, counted in list order.
  auto pick = world.random().range(0, static_cast<int>(grown));
  // Ungrown entries do not lower pick, as isGrown is tested first. With entries 1, 3 and 4 grown
  // and pick at 1, entry 1 lowers it to 0 and entry 3 is returned.
  for (const engine::Ref<SubRoomAreaManager>& sub : subRooms)
    if (isGrown(sub) && pick-- == 0) return sub.get();
  return nullptr;
}

// Without a body nothing happens, and onArrival is not called.
void WalkToHarvestSpot(const Harvester& harvester, const SubRoomAreaManager& sub, float seconds,
                       const engine::Object& area, std::function<void()> onArrival) {
  engine::Transform* body = harvester.transform();
  if (!body) return;
  harvester.SetHoldingItem(sub.holdingItem);
  harvester.SetMovement(false);
  engine::TweenSystem& tweens = engine::TweenSystem::of(body->gameObject().world());
  if (engine::Transform* spot = sub.harvestPoint.get()) {
    tweens.move(*body, spot->position(), seconds).ownedBy(area).onComplete(std::move(onArrival));
    body->setRotation(spot->rotation());
  } else {
    // With no spot to walk to, the same time passes before onArrival.
    tweens.delayedCall(seconds, std::move(onArrival)).ownedBy(area);
  }
  harvester.SetAnimation(AnimationType_MainCharacter::Walking);
}

bool HarvestBlocked(const SubRoomAreaManager* chosen, bool alreadyTrigger) {
  // Answered first because the next line reads through chosen.
  if (!chosen) return true;
  return alreadyTrigger || (chosen->harvestStackObject && chosen->harvestStackObject->activeInHierarchy());
}

}  // namespace Generic
