#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/guidance/TutorialController.h"
#include "game/harvest/SheepFeedInputTrigger.h"
#include "game/harvest/TreeGroth_Script.h"
#include "game/machines/MachineController.h"
#include "game/player/ObjectEnabler.h"
#include "game/player/PickUpObject.h"
#include "game/rooms/RoomEmployeeController.h"
#include "game/rooms/RoomManger.h"
#include "game/rooms/ShopSectionOnEnable.h"
#include "game/rooms/ShopUnlockController.h"
#include "game/rooms/StoreSectionArea.h"
#include "game/rooms/SubRoomAreaManager.h"
#include "game/rooms/UnlockCanvasScript.h"
#include "game/sales/CashBoxTrigger.h"
#include "game/sales/CurrencyController.h"
#include "game/staff/EmployeeHandler.h"
#include "game/staff/Worker.h"
#include "game/startup/GameManager.h"
#include "tests/game/support/GamePlayScene.h"

// The game scene read as a whole: every good a customer may want can be made and sold, every harvest
// has its tool, the sheep eat what the trees leave, and the pads stand where nobody steps on them by
// walking past.
namespace Generic {
namespace {

class SiteWiring : public test::GamePlayScene {
 protected:
  void SetUp() override {
    GamePlayScene::SetUp();
    world.step(1.0 / 60);
    data = GameManager::Instance()->data_holder.get();
    ASSERT_NE(data, nullptr);
  }
  std::set<Holding_item> machineOutputs() {
    std::set<Holding_item> made;
    for (MachineController* machine : world.findObjectsOfType<MachineController>(true)) {
      made.insert(machine->holding_Items.begin(), machine->holding_Items.end());
      for (const PickUpObejctDataClass& group : machine->machinePickUpObjects)
        made.insert(group.holding_Items.begin(), group.holding_Items.end());
    }
    return made;
  }
  std::vector<SubRoomAreaManager*> subRooms() { return world.findObjectsOfType<SubRoomAreaManager>(true); }

  GameData* data = nullptr;
};

TEST_F(SiteWiring, EveryWishedGoodIsMadeByAMachineAndSoldOnAShelf) {
  const std::set<Holding_item> made = machineOutputs();
  std::set<Holding_item> shelved;
  for (auto& section : data->storeSectionAreas) shelved.insert(section->itemType);
  for (const Customer_data& goods : data->CustomerDatas) {
    SCOPED_TRACE(std::string(enumName(goods.itemType)));
    EXPECT_TRUE(made.count(goods.itemType)) << "no machine makes it";
    EXPECT_TRUE(shelved.count(goods.itemType)) << "no shelf sells it";
  }
  for (Holding_item kind : made) EXPECT_TRUE(shelved.count(kind)) << enumName(kind) << " made but never sold";
}

TEST_F(SiteWiring, EveryHarvestShowsItsToolInThePlayersAndTheWorkersHand) {
  auto tools = [](const std::vector<HoldingItemDetails>& details) {
    std::set<Holding_item> kinds;
    for (const HoldingItemDetails& d : details)
      if (d.itemObject) kinds.insert(d.itemType);
    return kinds;
  };
  const std::set<Holding_item> player =
      tools(GameManager::Instance()->player_main->PlayerCurrentStat.holdingItemDetails);
  Worker* worker = GameManager::Instance()->employeeHandler->worker.get();
  ASSERT_NE(worker, nullptr);
  const std::set<Holding_item> hired = tools(worker->workerCurrentState.holdingItemDetails);
  std::set<Holding_item> needed;
  for (SubRoomAreaManager* sub : subRooms()) needed.insert(sub->holdingItem);
  EXPECT_EQ(needed.size(), 4u) << "axe, shears, pickaxe and hammer";
  for (Holding_item tool : needed) {
    EXPECT_TRUE(player.count(tool)) << enumName(tool);
    EXPECT_TRUE(hired.count(tool)) << enumName(tool);
  }
}

TEST_F(SiteWiring, SheepEatTheLeavesTheTreesLeaveOnceTheMeadowIsOpen) {
  int sheep = 0, trees = 0;
  std::vector<engine::Transform*> troughs;
  for (SubRoomAreaManager* sub : subRooms()) {
    SCOPED_TRACE(sub->gameObject().name());
    if (sub->roomName == Room_name::sheepArea) {
      ++sheep;
      EXPECT_TRUE(sub->ifFeedToGrow);
      ASSERT_TRUE(sub->inputTrigger);
      auto* trough = sub->inputTrigger->getComponent<SheepFeedInputTrigger>();
      ASSERT_NE(trough, nullptr);
      EXPECT_EQ(trough->item, Holding_item::leavesPile);
      EXPECT_EQ(trough->subRoom.get(), sub);
      troughs.push_back(&sub->inputTrigger->transform());
    } else if (sub->roomName == Room_name::treeArea) {
      ++trees;
      EXPECT_TRUE(sub->isTwoHarvestItems);
      EXPECT_EQ(sub->roomToUnlock, Room_name::sheepArea);
      ASSERT_TRUE(sub->harvestItemOnjectOnCheck);
      auto* leaves = sub->harvestItemOnjectOnCheck->getComponent<PickUpObject>();
      ASSERT_NE(leaves, nullptr);
      ASSERT_FALSE(leaves->pickup_item_list.empty());
      for (const HoldingItemDetails& item : leaves->pickup_item_list)
        EXPECT_EQ(item.itemType, Holding_item::leavesPile);
    }
  }
  EXPECT_EQ(sheep, 2);
  EXPECT_EQ(trees, 2);
  // Hired hands of both rooms take leaves to the troughs.
  for (const char* roomName : {"treeArea", "sheepArea"}) {
    SCOPED_TRACE(roomName);
    auto* chooser = world.find(roomName)->getComponent<RoomEmployeeController>();
    auto entry =
        std::find_if(chooser->deliveriesData.begin(), chooser->deliveriesData.end(),
                     [](const ObjectPutData& d) { return d.holdingItem == Holding_item::leavesPile; });
    ASSERT_NE(entry, chooser->deliveriesData.end());
    std::vector<engine::Transform*> points;
    for (auto& point : entry->destinationPoints) points.push_back(point.get());
    EXPECT_EQ(points, troughs);
  }
}

// A pad takes money the moment the player stands on it, so none may lie in the way of the everyday
// walks: near the start, or touching a place the player keeps going to.
TEST_F(SiteWiring, PadsStandClearOfTheStartAndOfEveryStation) {
  struct Box {
    std::string what;
    float minX, maxX, minZ, maxZ;
  };
  auto boxOf = [](const engine::BoxCollider& c, const std::string& what) {
    const engine::Vec3 centre = c.gameObject().transform().position() + c.center;
    const engine::Vec3 half = c.size * c.gameObject().transform().lossyScale() * 0.5f;
    return Box{what, centre.x - half.x, centre.x + half.x, centre.z - half.z, centre.z + half.z};
  };
  auto gap = [](const Box& a, const Box& b) {
    const float dx = std::max({0.0f, a.minX - b.maxX, b.minX - a.maxX});
    const float dz = std::max({0.0f, a.minZ - b.maxZ, b.minZ - a.maxZ});
    return std::hypot(dx, dz);
  };
  std::vector<Box> stations;
  for (const char* path : {"Shop/QueueZone", "LogPickUp", "Dustbin", "Staff/HireDesk"})
    stations.push_back(boxOf(*world.find(path)->getComponent<engine::BoxCollider>(), path));
  // The cash box is hidden until the tutorial shows it.
  stations.push_back(boxOf(*GameManager::Instance()
                                ->TutorialController->cashBoxTrigger->gameObject()
                                .getComponent<engine::BoxCollider>(),
                           "CashBox"));
  stations.push_back({"cash table", 2.0f, 3.5f, -0.45f, 1.05f});
  for (MachineController* machine : world.findObjectsOfType<MachineController>(true)) {
    std::vector<engine::BoxCollider*> points;
    machine->gameObject().getComponentsInChildren<engine::BoxCollider>(points, true);
    for (engine::BoxCollider* point : points)
      stations.push_back(boxOf(*point, machine->gameObject().name() + "/" + point->gameObject().name()));
  }
  const engine::Vec3 start = GameManager::Instance()->player_main->transform().position();
  const Box startSpot{"the player's start", start.x - 1.5f, start.x + 1.5f, start.z - 1.5f, start.z + 1.5f};
  stations.push_back(startSpot);

  int pads = 0;
  for (UnlockCanvasScript* pad : world.findObjectsOfType<UnlockCanvasScript>(true)) {
    // Shelf pads stand on their shelf: they are where a player goes to open it.
    const engine::Transform* root = &pad->transform();
    while (root->parent()) root = root->parent();
    if (root->gameObject().name() == "Sections") continue;
    ++pads;
    const Box padBox = boxOf(*pad->gameObject().getComponent<engine::BoxCollider>(), "pad");
    for (const Box& station : stations)
      EXPECT_GE(gap(padBox, station), 0.5f)
          << "the pad at " << padBox.minX << "," << padBox.minZ << " is by " << station.what;
  }
  EXPECT_EQ(pads, 4 + 8) << "four rooms and eight sub-rooms";
}

// The two dear rooms' pads stay up the longest: none may lie on a straight walk between two places
// of the rooms and the shop a player uses meanwhile (the lumber yard and the meadow, their machines
// and heaps, the first four shelves, the counter, the cash table, the bin and the hire desk).
TEST_F(SiteWiring, TheDearRoomsPadsLieOffTheWalksOfTheOpenRooms) {
  std::vector<engine::Vec3> places;
  // A place by its path; the last step may be switched off (output points hide until goods come).
  auto add = [&](const std::string& path) {
    const std::size_t slash = path.rfind('/');
    engine::GameObject* parent = slash == std::string::npos ? nullptr : world.find(path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!parent) {
      engine::GameObject* object = world.find(path);
      ASSERT_NE(object, nullptr) << path;
      places.push_back(object->transform().position());
      return;
    }
    for (engine::Transform* child : parent->transform().children())
      if (child->gameObject().name() == name) {
        places.push_back(child->position());
        return;
      }
    FAIL() << "no " << path;
  };
  for (const char* path :
       {"Shop/QueueZone", "Shop/CashTable", "Dustbin", "Staff/HireDesk", "LogPickUp",
        "Machines/SawBench/Input", "Machines/SawBench/ChairOutput", "Machines/SawBench/TableOutput",
        "Machines/Loom/Input", "Machines/Loom/ShirtOutput", "Machines/Loom/SocksOutput",
        "treeArea/Unlock/TreeHarvest", "sheepArea/Unlock/SheepHarvest"})
    add(path);
  for (const char* shelf : {"ChairShelf", "TableShelf", "ShirtShelf", "SocksShelf"})
    add(std::string("Sections/") + shelf);
  for (const char* heap : {"Heap1", "Heap2", "Leaves1", "Leaves2"})
    add(std::string("treeArea/Unlock/TreeHarvest/") + heap);
  for (const char* heap : {"Heap1", "Heap2"}) add(std::string("sheepArea/Unlock/SheepHarvest/") + heap);
  for (const char* roomName : {"metalArea", "stoneArea"}) {
    SCOPED_TRACE(roomName);
    UnlockCanvasScript* pad = world.find(roomName)->getComponent<RoomManger>()->unlockCanvas.get();
    const engine::Vec3 at = pad->transform().position();
    const engine::Vec3 half = pad->gameObject().getComponent<engine::BoxCollider>()->size * 0.5f;
    for (std::size_t a = 0; a < places.size(); ++a)
      for (std::size_t b = a + 1; b < places.size(); ++b)
        for (int step = 0; step <= 100; ++step) {
          const engine::Vec3 p = places[a] + (places[b] - places[a]) * (step / 100.0f);
          const float dx = std::max(0.0f, std::abs(p.x - at.x) - half.x);
          const float dz = std::max(0.0f, std::abs(p.z - at.z) - half.z);
          ASSERT_GE(std::hypot(dx, dz), 0.5f) << "the walk " << a << "-" << b << " crosses the pad";
        }
  }
}

// The small helpers the site places: each shelf marks its place in the chain and shows "Empty"
// while nothing is on it; the young trees behind the lumber yard grow up stage by stage.
TEST_F(SiteWiring, ShelvesSayWhenTheyAreEmptyAndTheYoungTreesGrowUp) {
  ShopUnlockController* shops = GameManager::Instance()->shopUnlockController.get();
  for (std::size_t i = 0; i < shops->shopData.size(); ++i) {
    engine::GameObject& shelf = *shops->shopData[i].unLockObj;
    SCOPED_TRACE(shelf.transform().parent()->gameObject().name());
    auto* marker = shelf.getComponent<ShopSectionOnEnable>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->index, static_cast<int>(i));
    auto* enabler = shelf.getComponent<ObjectEnabler>();
    ASSERT_NE(enabler, nullptr);
    StoreSectionArea& section = *shelf.getComponent<StoreSectionArea>();
    EXPECT_EQ(enabler->checkObj.get(), section.items.front().get()) << "the first slot is the last to empty";
  }
  // Open the first shelf as a purchase would, empty: the sign shows; one chair on it: it goes.
  engine::GameObject& chairs = *shops->shopData[0].unLockObj;
  chairs.setActive(true);
  run(0.1);
  engine::GameObject& sign = *chairs.getComponent<ObjectEnabler>()->currentObj;
  EXPECT_TRUE(sign.activeSelf());
  chairs.getComponent<StoreSectionArea>()->items.front()->setActive(true);
  run(0.1);
  EXPECT_FALSE(sign.activeSelf());

  std::vector<TreeGroth_Script*> saplings = world.findObjectsOfType<TreeGroth_Script>();
  ASSERT_EQ(saplings.size(), 3u);
  for (TreeGroth_Script* sapling : saplings) {
    ASSERT_EQ(sapling->treesObjectsList.size(), 3u);
    EXPECT_TRUE(sapling->treesObjectsList[0]->activeSelf());
    EXPECT_FALSE(sapling->treesObjectsList[2]->activeSelf());
  }
  run(200);
  for (TreeGroth_Script* sapling : saplings) {
    EXPECT_FALSE(sapling->treesObjectsList[0]->activeSelf());
    EXPECT_TRUE(sapling->treesObjectsList[2]->activeSelf()) << "fully grown, and it stays";
  }
}

// A customer stands beside or behind the shelf of its goods, which is open (its pad gone), and
// never on another shelf's pad, whose label it would hide.
TEST_F(SiteWiring, CustomersStandOffEveryOtherShelfsPad) {
  ShopUnlockController* shops = GameManager::Instance()->shopUnlockController.get();
  constexpr float kCustomerRadius = 0.35f;
  for (const Customer_data& goods : data->CustomerDatas)
    for (const auto& stand : goods.destinationPoints) {
      SCOPED_TRACE(stand->gameObject().name());
      const engine::Vec3 at = stand->position();
      for (const ShopUnlockData& entry : shops->shopData) {
        if (entry.unLockObj->getComponent<StoreSectionArea>()->itemType == goods.itemType) continue;
        const engine::Transform& pad = entry.canvas->transform();
        const engine::Vec3 half = entry.canvas->gameObject().getComponent<engine::BoxCollider>()->size * 0.5f;
        const float dx = std::max(0.0f, std::abs(at.x - pad.position().x) - half.x);
        const float dz = std::max(0.0f, std::abs(at.z - pad.position().z) - half.z);
        EXPECT_GT(std::hypot(dx, dz), kCustomerRadius) << "on the pad of " << entry.sectionName;
      }
    }
}

TEST_F(SiteWiring, ShelfPadsReadAsWordsAndKeepTheirKeys) {
  ShopUnlockController* shops = GameManager::Instance()->shopUnlockController.get();
  for (const ShopUnlockData& entry : shops->shopData) {
    EXPECT_EQ(entry.sectionName.find(' '), std::string::npos) << "saved keys keep their names";
    EXPECT_NE(entry.DisplayName().find(" Shelf"), std::string::npos) << entry.sectionName;
  }
}

// A room's "you can afford this" arrow stands over its pad and goes with the pad once the room is
// bought, rather than pointing at nothing for the rest of the game.
TEST_F(SiteWiring, ARoomsAffordableHintGoesWithItsPadOnceTheRoomIsBought) {
  run(1);  // the rooms have their records
  int hinted = 0;
  for (RoomManger* room : world.findObjectsOfType<RoomManger>(true)) {
    if (!room->istutorial || !room->tutorialObj) continue;
    SCOPED_TRACE(room->gameObject().name());
    ++hinted;
    CurrencyController::Instance()->AddMoney(room->room_data.price);
    run(2.5);
    ASSERT_TRUE(room->tutorialObj->activeInHierarchy()) << "the money reached the price";
    room->unlockCanvas->OnCompleteAction();
    run(0.1);
    EXPECT_FALSE(room->tutorialObj->activeInHierarchy()) << "the room is bought";
  }
  EXPECT_GT(hinted, 0);
}

}  // namespace
}  // namespace Generic
