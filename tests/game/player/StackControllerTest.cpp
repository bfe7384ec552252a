/*
 * Checks the carried stack on two levels: the list of kinds, and the pile of visible copies hung
 * on the carrier's anchor. Adding and removing change the list, and the pile follows it slot by
 * slot, while kinds without a template take a slot but show nothing. Copies taken off are switched
 * off and kept for the next item of their kind, which the allocation cases rely on by warming up
 * first and counting afterwards. The remaining cases cover the carrying limit, the lay of
 * alternate slots and the bin that empties whoever enters it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/player/Dustbin.h"
#include "tests/game/support/GameSite.h"
#include "tests/support/AllocationCounter.h"

namespace Generic {
namespace {

using test::GameSite;
constexpr Holding_item kLog = Holding_item::tree_log;
constexpr Holding_item kWool = Holding_item::wool;
constexpr Holding_item kChair = Holding_item::furniture_chair;
// The fixture registers no template for this kind, so it can be listed and counted but never gets
// a copy.
constexpr Holding_item kNoTemplate = Holding_item::stone_idol;

class CarryStack : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stretched log and the turned chair make it visible whether a copy keeps its template's
    // scale and rotation.
    site.addItemTemplate(kLog).transform().setLocalScale({2, 1, 1});
    wool_ = &site.addItemTemplate(kWool);
    site.addItemTemplate(kChair).transform().setLocalEulerAngles({0, 90, 0});
  }
  // The pile as (kind of template, height) per copy, bottom first.
  std::vector<std::pair<std::string, float>> pile() {
    std::vector<std::pair<std::string, float>> out;
    for (const auto& copy : site.stack->spawnObjects) {
      EXPECT_TRUE(copy) << "a copy of the pile was destroyed";
      // The expectation above does not stop the test, so a missing copy is skipped here before it
      // is dereferenced.
      if (!copy) continue;
      EXPECT_EQ(copy->transform().parent(), site.anchor);
      std::string name = copy->name();
      // Copies carry the template's name with a suffix. Cutting at the suffix leaves the
      // template's name, and a name without it is kept whole.
      name = name.substr(0, name.find("(Clone)"));
      // Dividing by the slot height turns the position into a slot number, so a gap shows up as a
      // skipped number.
      out.emplace_back(name, copy->transform().localPosition().y / GameSite::kSlot);
    }
    return out;
  }
  GameSite site;
  engine::GameObject* wool_ = nullptr;
};

// Each case builds its own site: the scene singletons belong to one site at a time.
TEST(CarryStackLimit, AFullStackRefusesAndOnlyThePlayerHearsIt) {
  struct Case {
    const char* tag;
    int maxLimit;
    bool notified;
  };
  // The tag alone decides who is told: player and worker are refused alike at 3, but only the
  // player sees the bubble. A limit of 0 refuses the very first item.
  const Case cases[] = {{"mainCharacter", 3, true}, {"Worker", 3, false}, {"mainCharacter", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " limit " + std::to_string(c.maxLimit));
    GameSite fresh;
    fresh.addItemTemplate(kLog);
    fresh.playerObject->setTag(c.tag);
    fresh.stack->maxLimit = c.maxLimit;
    // With a limit of 0 this loop does not run, and the stack is already full while empty.
    for (int i = 0; i < c.maxLimit; ++i) EXPECT_TRUE(fresh.stack->AddItem(kLog));
    const auto before = fresh.stack->spawnObjects.size();

    engine::LogCapture log;
    EXPECT_FALSE(fresh.stack->AddItem(kWool));
    EXPECT_TRUE(log.contains("False"));
    EXPECT_EQ(fresh.stack->itemType_list,
              std::vector<Holding_item>(static_cast<std::size_t>(c.maxLimit), kLog));
    EXPECT_EQ(fresh.stack->spawnObjects.size(), before);
    EXPECT_EQ(fresh.bubbleShown(), c.notified);
    // A refusal for lack of room raises code 3; 99 means that no notice was raised.
    EXPECT_EQ(fresh.notifications->_currentActiveCode, c.notified ? 3 : 99);
    if (c.notified) {
      EXPECT_EQ(fresh.bubbleText(), "Can't carry more");
    }
  }
}

// Removal takes the lowest entry of the kind; the pile shows the list, gaps of template-less kinds kept.
TEST_F(CarryStack, ThePileShowsTheListAtItsSlotsGapsIncluded) {
  // The pile column gives each copy's template name and slot number. The removed kind is not used
  // when everything is thrown away.
  struct Case {
    const char* name;
    std::vector<Holding_item> start;
    bool removeAll;
    Holding_item removed;
    std::vector<Holding_item> list;
    std::vector<std::pair<std::string, float>> pile;
  };
  // Taking a log from log, wool, log removes the one in slot 0, so wool drops to 0 and the upper
  // log to 1. In the gap case nothing carried matches the removed kind, and the chair stays at
  // slot 2 above an empty slot 1.
  const Case cases[] = {
      {"top kind removed",
       {kLog, kLog, kWool},
       false,
       kWool,
       {kLog, kLog},
       {{"Item_tree_log", 0}, {"Item_tree_log", 1}}},
      {"lowest of the kind removed",
       {kLog, kWool, kLog},
       false,
       kLog,
       {kWool, kLog},
       {{"Item_wool", 0}, {"Item_tree_log", 1}}},
      {"kind not carried",
       {kWool, kChair},
       false,
       kLog,
       {kWool, kChair},
       {{"Item_wool", 0}, {"Item_furniture_chair", 1}}},
      {"a gap for a kind without template",
       {kLog, kNoTemplate, kChair},
       false,
       Holding_item::none,
       {kLog, kNoTemplate, kChair},
       {{"Item_tree_log", 0}, {"Item_furniture_chair", 2}}},
      {"everything thrown away", {kLog, kWool}, true, kLog, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's stack, so each has to start from an empty one.
    site.stack->RemoveAllItems();
    for (Holding_item kind : c.start) ASSERT_TRUE(site.stack->AddItem(kind));
    if (c.removeAll)
      site.stack->RemoveAllItems();
    else
      site.stack->RemoveItem(c.removed);
    EXPECT_EQ(site.stack->itemType_list, c.list);
    EXPECT_EQ(pile(), c.pile);
    // The holding state follows the visible copies, not the list.
    EXPECT_EQ(site.player->PlayerCurrentStat.currentStat,
              c.pile.empty() ? Player_stat::normal : Player_stat::holding);
    site.step(1);  // the frame's destructions
  }
}

// Two items are carried, yet with no copy to show the player stays in the normal state.
TEST_F(CarryStack, KindsWithoutTemplatesAreCarriedButLeaveTheHandsEmpty) {
  ASSERT_TRUE(site.stack->AddItem(kNoTemplate));
  ASSERT_TRUE(site.stack->AddItem(kNoTemplate));
  EXPECT_EQ(site.stack->itemType_list.size(), 2u);
  EXPECT_TRUE(site.stack->spawnObjects.empty());
  EXPECT_EQ(site.player->PlayerCurrentStat.currentStat, Player_stat::normal);
}

TEST_F(CarryStack, CopiesStayOnThePileAndKeepTheirTemplatesLook) {
  ASSERT_TRUE(site.stack->AddItem(kLog));
  ASSERT_TRUE(site.stack->AddItem(kChair));
  engine::GameObject* log = site.stack->spawnObjects[0].get();
  const engine::GameObject* chair = site.stack->spawnObjects[1].get();
  EXPECT_EQ(log->transform().localScale(), engine::Vec3(2, 1, 1));
  EXPECT_NEAR(chair->transform().localEulerAngles().y, 90.0f, 1e-3f);

  ASSERT_TRUE(site.stack->AddItem(kWool));
  EXPECT_EQ(site.stack->spawnObjects[0].get(), log) << "adding on top keeps the copies below";
  EXPECT_EQ(site.stack->spawnObjects[1].get(), chair);

  site.step(1);
  // Counted after a step, so that the adding is settled and later differences come from the
  // removal alone.
  const std::size_t objects = site.world.objectCount();
  site.stack->RemoveItem(kLog);
  site.step(1);
  EXPECT_EQ(site.world.objectCount(), objects) << "the removed item's copy is kept, not destroyed";
  EXPECT_FALSE(log->activeSelf()) << "and switched off";
  EXPECT_EQ(site.stack->spawnObjects[0].get(), chair) << "the chair moved down a slot";
  EXPECT_EQ(pile(),
            (std::vector<std::pair<std::string, float>>{{"Item_furniture_chair", 0}, {"Item_wool", 1}}));
  EXPECT_NEAR(chair->transform().localEulerAngles().y, 90.0f, 1e-3f);

  // The next log takes the kept copy back, looking as its template again whatever it went through.
  log->transform().setLocalScale(engine::Vec3(5, 5, 5));
  // The only chair copy is still on the pile, so this one has to be made new, while the log after
  // it finds its switched-off copy waiting.
  ASSERT_TRUE(site.stack->AddItem(kChair));
  ASSERT_TRUE(site.stack->AddItem(kLog));
  site.step(1);
  EXPECT_EQ(site.world.objectCount(), objects + 1) << "only the second chair is a new copy";
  ASSERT_EQ(site.stack->spawnObjects.size(), 4u);
  EXPECT_EQ(site.stack->spawnObjects[3].get(), log);
  EXPECT_TRUE(log->activeSelf());
  EXPECT_EQ(log->transform().localScale(), engine::Vec3(2, 1, 1));
  EXPECT_EQ(
      pile(),
      (std::vector<std::pair<std::string, float>>{
          {"Item_furniture_chair", 0}, {"Item_wool", 1}, {"Item_furniture_chair", 2}, {"Item_tree_log", 3}}));
}

// Goods carried back and forth all day: once every kind has been on the pile, taking it up, moving
// it down a slot and putting it off again makes no new copies and no new lists.
TEST_F(CarryStack, CarryingTheSameGoodsAgainAllocatesNothing) {
  // A round carries five items at once, so the limit has to leave room for them.
  site.stack->maxLimit = 8;
  int shownAfterRemoving = 0;
  // One round adds log, chair, wool, log and a kind without template, then removes the chair and
  // the lower log. That leaves three listed items and two copies before everything is put off
  // again.
  auto round = [&] {
    for (Holding_item kind : {kLog, kChair, kWool, kLog, kNoTemplate}) ASSERT_TRUE(site.stack->AddItem(kind));
    site.stack->RemoveItem(kChair);
    site.stack->RemoveItem(kLog);
    shownAfterRemoving = static_cast<int>(site.stack->spawnObjects.size());
    site.stack->RemoveAllItems();
    site.step(1);
  };
  // Warm-up: these rounds make the copies and let the lists grow to their working size before
  // anything is counted.
  round();
  round();
  const std::size_t objects = site.world.objectCount();
  const long before = testsupport::allocationCount();
  for (int i = 0; i < 20; ++i) round();
  // Twenty further rounds, steps included, must run entirely on what the warm-up left behind.
  EXPECT_EQ(testsupport::allocationCount() - before, 0);
  EXPECT_EQ(shownAfterRemoving, 2) << "wool and the second log stayed on the pile";
  EXPECT_EQ(site.world.objectCount(), objects);
  EXPECT_TRUE(site.stack->spawnObjects.empty());
}

// Copies made on short piles make a longer pile together: no new copies and no grown lists, even
// though the pile was never that long before.
TEST_F(CarryStack, APileLongerThanEverBeforeMadeOfKeptCopiesAllocatesNothing) {
  site.stack->maxLimit = 4;
  // The world's own lists once held as many switched-on copies as the long pile will.
  std::vector<engine::GameObject*> others;
  // Four wool copies match the length of the pile to come, so the world's lists have already grown
  // that far when the counting starts.
  for (int i = 0; i < 4; ++i) others.push_back(&site.world.instantiate(*wool_));
  site.step(1);
  for (engine::GameObject* other : others) site.world.destroy(*other);
  // Each kind is piled two high and put off again. That leaves two logs and two chairs in reserve,
  // though no pile has been longer than two.
  for (Holding_item kind : {kLog, kChair}) {
    ASSERT_TRUE(site.stack->AddItem(kind));
    ASSERT_TRUE(site.stack->AddItem(kind));
    site.stack->RemoveAllItems();
  }
  site.step(1);
  const std::size_t objects = site.world.objectCount();
  const long before = testsupport::allocationCount();
  // The alternating order draws on both reserves in turn and uses up all four kept copies.
  for (Holding_item kind : {kLog, kChair, kLog, kChair}) ASSERT_TRUE(site.stack->AddItem(kind));
  EXPECT_EQ(testsupport::allocationCount() - before, 0);
  EXPECT_EQ(site.world.objectCount(), objects);
  // The helper builds strings and a list of its own, so it is called only after the allocations
  // have been compared.
  EXPECT_EQ(pile(), (std::vector<std::pair<std::string, float>>{{"Item_tree_log", 0},
                                                                {"Item_furniture_chair", 1},
                                                                {"Item_tree_log", 2},
                                                                {"Item_furniture_chair", 3}}));
}

// Every other slot turns and the slots step aside in turn; a copy that moves down a slot takes the
// lay of its new slot, not the one it had.
TEST_F(CarryStack, AlternateSlotsLieTurnedAndAsideAndAMovedCopyTakesItsNewSlotsLay) {
  // With these values slots 0, 1 and 2 are turned by 0, 30 and 0 degrees and shifted sideways by
  // -0.1, 0.1 and -0.1, half the shift to either side. The template's own rotation is kept: the
  // chair in slot 0 stands at 90, while a log there stands at 0.
  site.stack->layTurn = 30;
  site.stack->layShift = 0.2f;
  ASSERT_TRUE(site.stack->AddItem(kChair));
  ASSERT_TRUE(site.stack->AddItem(kLog));
  ASSERT_TRUE(site.stack->AddItem(kLog));
  struct Lay {
    float yaw, side, height;
  };
  auto lays = [&] {
    std::vector<Lay> out;
    for (const auto& copy : site.stack->spawnObjects) {
      const engine::Transform& t = copy->transform();
      out.push_back({t.localEulerAngles().y, t.localPosition().x, t.localPosition().y / GameSite::kSlot});
    }
    return out;
  };
  auto expectLays = [&](const std::vector<Lay>& want) {
    const std::vector<Lay> got = lays();
    // A fatal assertion leaves only this lambda, which is enough to keep the loop from indexing a
    // shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("slot " + std::to_string(i));
      EXPECT_NEAR(got[i].yaw, want[i].yaw, 1e-3f);
      EXPECT_NEAR(got[i].side, want[i].side, 1e-5f);
      EXPECT_NEAR(got[i].height, want[i].height, 1e-5f);
    }
  };
  // The chair's template stands turned 90; the log's stands straight and keeps its scale.
  expectLays({{90, -0.1f, 0}, {30, 0.1f, 1}, {0, -0.1f, 2}});
  EXPECT_EQ(site.stack->spawnObjects[1]->transform().localScale(), engine::Vec3(2, 1, 1));

  const engine::GameObject* upper = site.stack->spawnObjects[2].get();
  site.stack->RemoveItem(kChair);
  EXPECT_EQ(site.stack->spawnObjects[1].get(), upper) << "the copies moved down rather than being made again";
  // The log from slot 1 goes from a turn of 30 to 0 and the one from slot 2 from 0 to 30, and
  // their sideways shifts change sign as well.
  expectLays({{0, -0.1f, 0}, {30, 0.1f, 1}});
}

TEST_F(CarryStack, TheBinEmptiesWhoeverWalksIn) {
  engine::GameObject& bin = site.addTriggerBox("Bin", {5, 0.5f, 0}, {1, 1, 1});
  bin.addComponent<Dustbin>();
  // The worker waits on the far side of the site with goods of its own, to show that the player's
  // entry empties only the player's stack.
  Worker& worker = site.addWorker({-5, 0, 0}, 4);
  worker.stackController->AddItem(kWool);
  site.stack->AddItem(kLog);
  site.stack->AddItem(kWool);
  site.step(2);

  site.placePlayer({5, 0, 0});
  site.step(2);
  EXPECT_TRUE(site.stack->itemType_list.empty());
  EXPECT_TRUE(site.stack->spawnObjects.empty());
  EXPECT_EQ(site.player->PlayerCurrentStat.currentStat, Player_stat::normal);
  EXPECT_EQ(worker.stackController->itemType_list.size(), 1u) << "only the one who walked in";

  EXPECT_EQ(worker.workerState, WorkerState::working);
  // The player is still standing in the bin, so the worker is set down slightly to one side of the
  // centre.
  worker.transform().setPosition({5, 0, 0.3f});
  site.step(2);
  EXPECT_TRUE(worker.stackController->itemType_list.empty());
  EXPECT_EQ(worker.workerState, WorkerState::vacant) << "a worker leaves the bin free for a new task";

  // Walking in again with empty hands changes nothing.
  site.placePlayer({0, 0, 0});
  // Stepping outside first ends the earlier touch, so the next placement is a real second entry.
  site.step(2);
  site.placePlayer({5, 0, 0});
  site.step(2);
  EXPECT_TRUE(site.stack->itemType_list.empty());
}

}  // namespace
}  // namespace Generic
