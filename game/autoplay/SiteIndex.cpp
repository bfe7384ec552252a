/*
 * Gathers handles to the scene's fixed objects in one sweep and keeps them until the world's
 * manager is a different object. A call checks the manager first, returns early when it is already
 * the one indexed, and otherwise empties the index before filling it, so no handle from an earlier
 * scene survives.
 */
#include "game/autoplay/SiteIndex.h"

#include "engine/core/World.h"
#include "game/guidance/UI_trigger.h"
#include "game/harvest/SheepAreaController.h"
#include "game/harvest/SheepFeedInputTrigger.h"
#include "game/harvest/TreeAreaController.h"
#include "game/machines/MachineController.h"
#include "game/player/Dustbin.h"
#include "game/player/PickUpObject.h"
#include "game/rooms/UnlockCanvasScript.h"
#include "game/staff/HireWorkerPanel.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {

template <class T>
std::vector<engine::Ref<T>> allOf(const engine::World& world) {
  std::vector<engine::Ref<T>> refs;
  for (T* found : world.findObjectsOfType<T>(true)) refs.emplace_back(found);
  return refs;
}

}  // namespace

SiteIndex::SiteIndex() = default;
SiteIndex::SiteIndex(const SiteIndex& other) = default;
SiteIndex& SiteIndex::operator=(const SiteIndex& other) = default;
SiteIndex::~SiteIndex() = default;

bool SiteIndex::refresh(engine::World& world) {
  GameManager* found = world.findObjectOfType<GameManager>();
  // A manager without its player or data holder counts as no scene. SiteView dereferences both
  // unchecked, relying on this test.
  if (!found || !found->player_main || !found->data_holder) return false;
  if (manager.get() == found) return true;
  *this = SiteIndex();
  manager = found;
  pads = allOf<UnlockCanvasScript>(world);
  machines = allOf<MachineController>(world);
  pickUps = allOf<PickUpObject>(world);
  treeAreas = allOf<TreeAreaController>(world);
  sheepAreas = allOf<SheepAreaController>(world);
  troughs = allOf<SheepFeedInputTrigger>(world);
  dustbin = world.findObjectOfType<Dustbin>(true);
  hirePanel = world.findObjectOfType<HireWorkerPanel>(true);
  // With several matching desks the last one found wins; with none, hireDesk stays empty.
  for (UI_trigger* desk : world.findObjectsOfType<UI_trigger>(true))
    if (desk->ObjectRef && desk->ObjectRef->getComponent<HireWorkerPanel>()) hireDesk = desk;
  return true;
}

}  // namespace Generic
