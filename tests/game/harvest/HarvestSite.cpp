/*
 * Builds a small world around one harvest area, of sheep or of trees, and gives tests the moves to
 * work it. Two sub-rooms each get a produce object, a spot to harvest from and a hidden heap of
 * two pieces, and the area's controller lists their managers and heaps in the same order. The
 * links run both ways, since each manager also points back to the area. Once built, the site is
 * driven by starting growth, letting game time pass and placing the player on a heap.
 */
#include "tests/game/harvest/HarvestSite.h"

namespace Generic::test {

// The area object comes before the sub-rooms and the sound, which store it or hang under it, and
// the sub-rooms come before the controller, whose lists are filled from them.
HarvestSite::HarvestSite(bool isSheep) {
  site.addItemTemplate(Holding_item::tree_log);
  site.addItemTemplate(Holding_item::wool);
  areaObject = &site.addTriggerBox("Area", kAreaAt, {4, 1, 4});
  box = areaObject->getComponent<engine::BoxCollider>();
  marker = &site.world.createObject("Marker", &areaObject->transform());
  hint = &site.world.createObject("Hint");
  hint->setActive(false);
  for (int i = 0; i < 2; ++i) subs[i] = makeSubRoom(i, isSheep);
  cutting = makeSound("CuttingSound", "step");
  areaObject->setActive(false);  // wired before it wakes, as a loaded scene is
  if (isSheep) {
    sheep = areaObject->addComponent<SheepAreaController>();
    sheep->boxCollider = box;
    sheep->harvestWeaponToActive = marker;
    sheep->cuttingSound = cutting;
    for (SubRoom& sub : subs) {
      sheep->subAeras.push_back(sub.manager);
      sheep->pick_obj.push_back(sub.pickUp);
    }
  } else {
    tree = areaObject->addComponent<TreeAreaController>();
    tree->boxCollider = box;
    tree->harvestWeaponToActive = marker;
    tree->cuttingSound = cutting;
    // Only the tree controller is given the hint; in a sheep site the object exists but is wired
    // to nothing here.
    tree->istutorial = true;
    tree->tutorialObj = hint;
    for (SubRoom& sub : subs) {
      tree->subAeras.push_back(sub.manager);
      tree->pick_obj.push_back(sub.pickUp);
    }
  }
  // This lookup by interface finds the area only after one of the branches above has added its
  // controller.
  for (SubRoom& sub : subs) sub.manager->subRoom = areaObject->getComponent<ISubRoomArea>();
  areaObject->setActive(true);
  leave();
  site.step();
}

// The two sub-rooms mirror each other in z: index 0 stands 1 below the area's centre with its heap
// at z = -6, index 1 stands 1 above with its heap at 6. Heap positions are world coordinates, not
// offsets from the area.
HarvestSite::SubRoom HarvestSite::makeSubRoom(int i, bool isSheep) {
  SubRoom sub;
  const float z = i == 0 ? -1.0f : 1.0f;
  engine::GameObject& object = site.world.createObject("Sub" + std::to_string(i + 1));
  object.transform().setPosition(kAreaAt + engine::Vec3(0, 0, z));
  sub.produce = &site.world.createObject("Produce", &object.transform());
  sub.animator = sub.produce->addComponent<engine::Animator>();
  sub.animator->setController(isSheep ? "Sheep" : "Tree");
  engine::GameObject& spot = site.world.createObject("Spot", &object.transform());
  spot.transform().setLocalPosition({-0.8f, 0, 0});
  sub.spot = &spot.transform();

  sub.heapAt = {0, 0, i == 0 ? -6.0f : 6.0f};
  sub.heap = &site.addTriggerBox("Heap" + std::to_string(i + 1), sub.heapAt, {1, 1, 1});
  sub.pickUp = sub.heap->addComponent<PickUpObject>();
  const Holding_item kind = isSheep ? Holding_item::wool : Holding_item::tree_log;
  for (int piece = 0; piece < 2; ++piece) {
    engine::GameObject& item = site.world.createObject("Piece", &sub.heap->transform());
    sub.pickUp->pickup_item_list.push_back({kind, &item});
  }
  sub.heap->setActive(false);

  sub.manager = object.addComponent<SubRoomAreaManager>();
  sub.manager->itemGrowthTime = kGrowth;
  sub.manager->itemHarvestTime = kHarvest;
  sub.manager->harvestPoint = sub.spot;
  sub.manager->holdingItem = isSheep ? Holding_item::weapon_sheepShader : Holding_item::weapon_Axe;
  sub.manager->harvestItem = sub.produce;
  sub.manager->harvestItemAmin = sub.animator;
  sub.manager->harvestStackObject = sub.heap;
  sub.manager->aminState = isSheep ? treeAmin_state::wool_grow : treeAmin_state::Grow;
  sub.manager->subRoomArea_object = areaObject;
  return sub;
}

LoopSFXController* HarvestSite::makeSound(const std::string& name, const std::string& clip) {
  engine::GameObject& object = site.world.createObject(name, &areaObject->transform());
  object.addComponent<engine::AudioSource>()->playOnAwake = false;
  LoopSFXController* sound = object.addComponent<LoopSFXController>();
  sound->clip = clip;
  return sound;
}

// The extra 0.05 s, about three frames at 60 a second, carries the clock past the end of growth
// instead of stopping right on it.
void HarvestSite::grow(int i) {
  subs[i].manager->TriggerGrowth();
  site.stepSeconds(kGrowth + 0.05);
}

// The heap is created switched off, so this is of use only after something has shown it. Steps
// follow both moves so that the world sees the player arrive and then go.
void HarvestSite::pickUpHeap(int i) {
  site.placePlayer(subs[i].heapAt);
  site.step(2);
  leave();
  site.step(2);
}

}  // namespace Generic::test
