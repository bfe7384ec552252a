#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class World;
}

namespace Generic {

class Dustbin;
class GameManager;
class HireWorkerPanel;
class MachineController;
class PickUpObject;
class SheepAreaController;
class SheepFeedInputTrigger;
class TreeAreaController;
class UI_trigger;
class UnlockCanvasScript;

// The game scene's fixed parts that the autoplayer looks at, found once per scene (inactive ones
// included: pads and heaps come and go, the objects stay), so that reading the site every frame
// costs no search through the whole scene.
//
// The handles' types are complete only in the source file, where the special members are defined.
struct SiteIndex {
  SiteIndex();
  SiteIndex(const SiteIndex& other);
  SiteIndex& operator=(const SiteIndex& other);
  ~SiteIndex();

  engine::Ref<GameManager> manager;
  std::vector<engine::Ref<UnlockCanvasScript>> pads;
  std::vector<engine::Ref<MachineController>> machines;
  std::vector<engine::Ref<PickUpObject>> pickUps;
  std::vector<engine::Ref<TreeAreaController>> treeAreas;
  std::vector<engine::Ref<SheepAreaController>> sheepAreas;
  std::vector<engine::Ref<SheepFeedInputTrigger>> troughs;
  engine::Ref<Dustbin> dustbin;
  engine::Ref<HireWorkerPanel> hirePanel;
  engine::Ref<UI_trigger> hireDesk;

  // Finds the game scene's manager and, when it is not the one indexed, indexes the scene anew.
  // False while the world holds no game scene.
  bool refresh(engine::World& world);
};

}  // namespace Generic
