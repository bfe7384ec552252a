/*
 * Checks how the scene's machines are wired and placed, not how they run: one frame passes after
 * loading and the rest is reading. The first test follows each output's index into the shop data
 * to the shelf it waits for and compares the goods. The second projects the box colliders onto the
 * ground and compares those under the machines with the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/machines/MachineController.h"
#include "game/machines/MachineTrigger.h"
#include "game/rooms/ShopUnlockController.h"
#include "game/rooms/StoreSectionArea.h"
#include "game/startup/GameManager.h"
#include "tests/game/support/GamePlayScene.h"

// The machines of the game scene: fed with their room's goods, delivering what their shelves sell,
// standing clear of every other trigger volume of the site.
namespace Generic {
namespace {

// A rectangle on the ground; height is left out. Strict comparisons let edges touch, so 0 to 1 and
// 1 to 2 do not overlap.
struct Footprint {
  float minX, maxX, minZ, maxZ;
  bool overlaps(const Footprint& o) const {
    return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
  }
};

Footprint footprint(const engine::BoxCollider& box) {
  const engine::Transform& t = box.gameObject().transform();
  const engine::Vec3 c = t.position() + box.center;
  // Half the scaled size: a size of 2 at scale 3 reaches 3 from the centre.
  const engine::Vec3 half = box.size * t.lossyScale() * 0.5f;
  return {c.x - half.x, c.x + half.x, c.z - half.z, c.z + half.z};
}

std::string pathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// The walk starts at the object itself, and the name counts only on a root; a nested object called
// Machines does not.
bool insideMachines(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().name() == "Machines" && !t->parent()) return true;
  return false;
}

class MachineScene : public test::GamePlayScene {
 protected:
  void SetUp() override {
    GamePlayScene::SetUp();
    world.step(1.0 / 60);
  }
};

TEST_F(MachineScene, EachOutputWaitsForTheShelfThatSellsItsGoods) {
  ShopUnlockController* shops = GameManager::Instance()->shopUnlockController.get();
  ASSERT_NE(shops, nullptr);
  auto machines = world.findObjectsOfType<MachineController>(true);
  ASSERT_EQ(machines.size(), 4u);
  for (MachineController* machine : machines) {
    SCOPED_TRACE(machine->gameObject().name());
    ASSERT_TRUE(machine->input_trigger);
    EXPECT_EQ(machine->input_trigger->type, TriggerType::input);
    EXPECT_EQ(machine->inputText->text, "0/" + std::to_string(machine->inputRaw_itemes.size()));
    // Both layouts, several outputs or one, are brought into one list so that the same checks run
    // on each.
    std::vector<std::pair<MachineTrigger*, std::vector<Holding_item>>> outputs;
    if (machine->isMoreThenOne) {
      for (PickUpObejctDataClass& group : machine->machinePickUpObjects)
        outputs.emplace_back(group.output_trigger.get(), group.holding_Items);
    } else {
      outputs.emplace_back(machine->output_trigger.get(), machine->holding_Items);
    }
    for (auto& [point, kinds] : outputs) {
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(point->type, TriggerType::output);
      EXPECT_EQ(point->item, Holding_item::none);
      EXPECT_FALSE(point->gameObject().activeSelf()) << "hidden until production first finishes";
      ASSERT_TRUE(point->isCheckShopUnlock);
      // A negative index becomes a huge number in the cast and fails here too, before it is used.
      ASSERT_LT(static_cast<std::size_t>(point->shopUnlockIndex), shops->shopData.size());
      engine::GameObject* shelf =
          shops->shopData[static_cast<std::size_t>(point->shopUnlockIndex)].unLockObj.get();
      ASSERT_NE(shelf, nullptr);
      StoreSectionArea* section = shelf->getComponent<StoreSectionArea>();
      ASSERT_NE(section, nullptr);
      ASSERT_FALSE(kinds.empty());
      for (Holding_item kind : kinds) EXPECT_EQ(kind, section->itemType);
    }
  }
}

TEST_F(MachineScene, MachinePointsStandClearOfEveryOtherTrigger) {
  // Inactive boxes are included, since the output points are still hidden at this stage.
  std::vector<engine::BoxCollider*> points, others;
  for (engine::BoxCollider* box : world.findObjectsOfType<engine::BoxCollider>(true))
    (insideMachines(box->gameObject()) ? points : others).push_back(box);
  // 4 machines x 3 points = 12. The count also keeps the loops below from passing on an empty
  // list.
  ASSERT_EQ(points.size(), 12u);  // one input and two outputs per machine
  for (engine::BoxCollider* point : points)
    for (engine::BoxCollider* other : others)
      EXPECT_FALSE(footprint(*point).overlaps(footprint(*other)))
          << pathOf(point->gameObject()) << " overlaps " << pathOf(other->gameObject());
}

}  // namespace
}  // namespace Generic
