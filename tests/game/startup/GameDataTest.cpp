/*
 * Checks how the saved flags of goods, rooms and sub-rooms behave, and how they and the open
 * shelves limit what a customer may want. The fixture builds three goods, two rooms and one shelf
 * per good on an empty store. Reading a room's flag can itself write to the store and change its
 * goods, so the order of reads within a test matters. Wishes are drawn at random and judged by the
 * set or the tally of many draws.
 */
#include <map>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/rooms/StoreSectionArea.h"
#include "game/startup/GameData.h"
#include "game/startup/GameManager.h"

namespace Generic {
namespace {

// For goods a true flag means available, the opposite of the sense it has for rooms.
Customer_data goods(Holding_item kind, bool available) {
  Customer_data data;
  data.itemType = kind;
  data.defaultUnlockStat = available;
  return data;
}

// For rooms a true flag means locked. The goods in sells become available when the room is open.
RoomData room(Room_name name, bool locked, std::vector<Holding_item> sells) {
  RoomData data;
  data.roomName = name;
  data.defaultUnlockStat = locked;
  data.buyItemList = std::move(sells);
  return data;
}

// A game scene with a manager and its data records, on a fresh save.
class SavedFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::setCurrent(std::make_shared<engine::MemoryPreferenceStore>());
    engine::GameObject& host = world.createObject("GameManager");
    data = host.addComponent<GameData>();
    // Tree logs and wool start unavailable and each belongs to a room below; stone tiles start
    // available and no room lists them.
    data->CustomerDatas = {goods(Holding_item::tree_log, false), goods(Holding_item::wool, false),
                           goods(Holding_item::stone_tiles, true)};
    data->RoomDatas = {room(Room_name::treeArea, false, {Holding_item::tree_log}),
                       room(Room_name::sheepArea, true, {Holding_item::wool})};
    manager = host.addComponent<GameManager>();
    manager->data_holder = data;
    // Every kind has an open shelf, so only the saved flags decide what customers may want.
    for (const Customer_data& goods : data->CustomerDatas) {
      engine::GameObject& shelf =
          world.createObject(std::string("Shelf_") + std::string(enumName(goods.itemType)));
      StoreSectionArea* section = shelf.addComponent<StoreSectionArea>();
      section->itemType = goods.itemType;
      // Shelves are added in the order of CustomerDatas, so index 1 is wool and index 2 stone
      // tiles; later tests pick them by these positions.
      data->storeSectionAreas.push_back(section);
    }
  }
  engine::PreferenceStore& store() { return engine::PreferenceStore::current(); }

  engine::World world;
  GameData* data = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(SavedFlags, FirstReadOfAnOpenRoomStoresItAndMakesItsGoodsAvailable) {
  engine::LogCapture log;
  EXPECT_FALSE(store().hasKey("treeArea"));
  EXPECT_FALSE(data->RoomDatas[0].CurrentUnlockStat());
  EXPECT_TRUE(store().hasKey("treeArea"));
  // The fallback 9 is neither flag value, so a missing key cannot pass for a stored 0.
  EXPECT_EQ(store().getInt("treeArea", 9), 0);
  // treeArea sells tree logs, so reading the open room has already switched them from their
  // default of false to true.
  EXPECT_TRUE(data->CustomerDatas[0].CurrentUnlockStat());
  EXPECT_TRUE(log.contains("treeArea Value set to False"));
  EXPECT_TRUE(log.contains("tree_log Value set to True"));

  log.clear();
  EXPECT_FALSE(data->RoomDatas[0].CurrentUnlockStat());
  EXPECT_TRUE(log.lines().empty()) << "a second read does nothing more";
}

TEST_F(SavedFlags, ALockedRoomLeavesItsGoodsAtTheirDefaultsUntilOpened) {
  EXPECT_TRUE(manager->GetUnlockStatOfRoom(Room_name::sheepArea));
  EXPECT_EQ(store().getInt("sheepArea", 9), 1);
  EXPECT_FALSE(data->CustomerDatas[1].CurrentUnlockStat());
  EXPECT_FALSE(store().hasKey("wool")) << "goods flags are not written on read";

  // Passing false opens the room, and the change must reach its wool without another read of the
  // room.
  data->RoomDatas[1].CurrentUnlockStat(false);
  EXPECT_FALSE(manager->GetUnlockStatOfRoom(Room_name::sheepArea));
  EXPECT_TRUE(data->CustomerDatas[1].CurrentUnlockStat());
}

TEST_F(SavedFlags, SubRoomFlagsLiveUnderTheirFilledKey) {
  SubRoomData sub;
  sub._subRoomName = "treeAreaSub_tree_10";
  sub.defaultUnlockStat = true;
  EXPECT_TRUE(sub.CurrentUnlockStat());
  // Unlike a room, a sub-room returns its default without storing it; the key appears once a value
  // is set.
  EXPECT_FALSE(store().hasKey("treeAreaSub_tree_10"));
  sub.CurrentUnlockStat(false);
  EXPECT_EQ(store().getInt("treeAreaSub_tree_10", 9), 0);
}

TEST_F(SavedFlags, WishesAreDrawnEvenlyAmongAvailableGoodsOnly) {
  // A fixed seed makes the draws, and so the tallies below, the same on each run.
  engine::Random::global().seed(5);
  std::map<Holding_item, int> drawn;
  for (int i = 0; i < 3000; ++i) ++drawn[data->RetunRandomUnlockedItem()->itemType];
  EXPECT_EQ(drawn.size(), 1u) << "only stone tiles are available on a fresh save";

  data->CustomerDatas[0].CurrentUnlockStat(true);
  data->CustomerDatas[1].CurrentUnlockStat(true);
  drawn.clear();
  for (int i = 0; i < 3000; ++i) ++drawn[data->RetunRandomUnlockedItem()->itemType];
  ASSERT_EQ(drawn.size(), 3u) << "goods made available join the next draw";
  // Three equal goods share 3000 draws, 1000 each on average with a standard deviation of about
  // 26, so 120 leaves more than four deviations of room.
  for (const auto& [kind, count] : drawn) EXPECT_NEAR(count, 1000, 120) << enumName(kind);

  for (Customer_data& g : data->CustomerDatas) g.CurrentUnlockStat(false);
  EXPECT_EQ(data->RetunRandomUnlockedItem(), nullptr);
  // The index is 0 with nothing available too, so it cannot tell an empty choice from the first
  // good; the null pointer above can.
  EXPECT_EQ(data->GetRandomItemIndex(), 0);
}

TEST_F(SavedFlags, OnlyGoodsWhoseShelfIsOpenAreWished) {
  for (Customer_data& g : data->CustomerDatas) g.CurrentUnlockStat(true);
  data->storeSectionAreas[1]->gameObject().setActive(false);           // the wool shelf is still locked
  // Erasing index 2 leaves the wool shelf at index 1, where it is used again below.
  data->storeSectionAreas.erase(data->storeSectionAreas.begin() + 2);  // no shelf sells stone tiles
  std::set<Holding_item> drawn;
  // All three goods are available here, so whatever is missing from the draws was held back by its
  // shelf alone.
  for (int i = 0; i < 300; ++i) drawn.insert(data->RetunRandomUnlockedItem()->itemType);
  EXPECT_EQ(drawn, std::set<Holding_item>{Holding_item::tree_log});

  data->storeSectionAreas[0]->gameObject().setActive(false);
  EXPECT_EQ(data->RetunRandomUnlockedItem(), nullptr) << "nothing on sale: no wish, no customer";
  data->storeSectionAreas[1]->gameObject().setActive(true);
  EXPECT_EQ(data->RetunRandomUnlockedItem()->itemType, Holding_item::wool)
      << "a shelf opened joins the next draw";
}

TEST(CustomerData, WishCountStaysInsideItsRange) {
  Customer_data data;
  // The upper bound is excluded: {1, 4} gives 1, 2 or 3. With 500 draws, missing one of the three
  // is practically impossible.
  data.itemRange = {1, 4};
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    seen.insert(data.Item_count());
    ASSERT_EQ(data.item_count, *seen.find(data.item_count));
  }
  EXPECT_THAT(seen, ::testing::ElementsAre(1, 2, 3));
  data.itemRange = {2, 2};
  EXPECT_EQ(data.Item_count(), 2) << "equal bounds give the lower";
}

}  // namespace
}  // namespace Generic
