/*
 * Steps whole games in fixed headless frames and judges them from the preference store, the
 * analytics counts and the autoplayer's progress report. The store and the random seed are
 * process-wide, so they are set before the scene loads, and the store is cleared again after each
 * game. One test watches the first twelve minutes, one plays on to the last unlock, and the last
 * plays four minutes twice with fresh objects and compares the two records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/StandardSystems.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/currency/IdleCurrency.h"
#include "game/sales/CashBoxTrigger.h"
#include "game/staff/EmployeeHandler.h"
#include "game/staff/Worker.h"
#include "game/startup/GameManager.h"

// The game's end-to-end test: the real game scene from a fresh save (introduction included), played
// by the built-in player through the stick and taps only.
namespace Generic {
namespace {

class AutoplayedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: store and seed first, then scene source, systems and autoplayer, and the
    // scene last, so that all of them are in place when its objects come alive.
    engine::PreferenceStore::setCurrent(store);
    engine::Random::global().seed(7);
    world.setSceneSource(&loader);
    engine::installStandardSystems(world);
    // The 300 seconds match the five minutes that the last-unlock test allows as the longest quiet
    // stretch.
    player = &AutoPlayer::install(world, {.stallSeconds = 300, .logGoals = false});
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("GamePlay", error)) << error;
  }
  // The current store is process-wide; clearing it keeps this game's saves out of the next test.
  void TearDown() override { engine::PreferenceStore::setCurrent(nullptr); }

  // Plays until `seconds` of game time, calling `watch` after every frame.
  template <class Watch>
  void playUntil(double seconds, Watch watch) {
    // Frame times add up with rounding errors, so a clock a hair under `seconds` counts as there
    // and no extra frame is run. The loop also ends once the outcome is no longer Playing, so a
    // caller has to check the outcome to know why it returned.
    while (world.time().time() < seconds - 1e-9 && player->outcome() == AutoPlayer::Outcome::Playing) {
      world.step(engine::Time::kHeadlessStep);
      watch();
    }
  }
  // The wallet is saved as text. Text that does not parse gives -1, which tells it apart from an
  // empty wallet.
  double money() {
    auto value = IdleCurrency::ParseDashString(store->getString("money"));
    return value ? value->RealValue() : -1;
  }

  std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
  engine::SceneLoader loader{std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)};
  // Declared after the loader whose address it is given: members are destroyed in reverse order,
  // so the world goes first.
  engine::World world;
  AutoPlayer* player = nullptr;
};

TEST_F(AutoplayedGame, TheFirstTwelveMinutesGoThroughEveryPartOfTheLoop) {
  std::optional<double> boxPaidAt;
  double moneyAfterBox = 0;
  bool workerCarried = false;
  playUntil(12 * 60, [&] {
    // Looked at every frame, so the wallet is read in the frame the box is first seen as
    // collected, before later sales can blur the 1,100 checked below. Once the optional is filled,
    // the branch is not taken again.
    if (!boxPaidAt && store->getInt(CashBoxTrigger::kCollectedKey) == 1) {
      boxPaidAt = world.time().time();
      moneyAfterBox = money();
    }
    // A worker's load comes and goes, so it has to be caught during play; once one was seen
    // carrying, the flag stays set.
    if (EmployeeHandler* staff = GameManager::Instance()->employeeHandler.get())
      for (auto& worker : staff->workers)
        if (worker && !worker->stackController->itemType_list.empty()) workerCarried = true;
  });
  EXPECT_EQ(player->outcome(), AutoPlayer::Outcome::Playing) << "no stall: " << player->outcomeText();
  EXPECT_EQ(store->getInt("initTutorial"), 1) << "the introduction was tapped away";
  EXPECT_EQ(store->getString("tutorial"), "123") << "the tutorial completed";
  engine::Analytics& analytics = engine::Analytics::of(world);
  EXPECT_EQ(analytics.count("tutorial_complete"), 1);

  ASSERT_TRUE(boxPaidAt) << "the starter cash box paid";
  EXPECT_LT(*boxPaidAt, 40);
  EXPECT_NEAR(moneyAfterBox, 1100, 1e-6) << "the box paid its 1,100 once, onto an empty wallet";

  const ProgressReport& report = player->report();
  EXPECT_GT(report.served(), 10) << "customers were served";
  int sold = 0;
  for (const auto& [kind, n] : report.sold()) sold += n;
  EXPECT_EQ(sold, report.served()) << "each served customer paid for one of their goods";
  // The box alone accounts for 1,100, so a sum above 1,600 means that more than 500 came from
  // sales.
  double earned = 0;
  for (const auto& row : report.rows()) earned += row.earned;
  EXPECT_GT(earned, 1100 + 500) << "sales reached the wallet";

  // The room and shelf keys read 0 once bought, whereas the staff key has to reach at least 1.
  EXPECT_EQ(store->getInt("sheepArea"), 0) << "a room was bought";
  EXPECT_EQ(analytics.count("sheepArea_unlocked"), 1);
  EXPECT_EQ(store->getInt("ChairShelfShop"), 0) << "a shelf was bought";
  EXPECT_GE(store->getInt("WorkertreeArea_employee"), 1) << "a worker was hired";
  EXPECT_TRUE(workerCarried) << "and worked";
  EXPECT_GT(report.events().size(), 8u);
}

// The whole site, played to its last unlock: every room, sub-room, shelf and staff purchase made, in
// the game time the balance aims at, with never more than five minutes without a purchase or
// something new on offer, and every kind of goods made and sold.
TEST_F(AutoplayedGame, ReachesTheLastUnlockWithoutAStall) {
  // Three hours are only a ceiling: the game has to end by itself at the last unlock, between 45
  // and 120 minutes in.
  playUntil(3 * 3600, [] {});
  ASSERT_EQ(player->outcome(), AutoPlayer::Outcome::LastUnlock) << player->outcomeText();
  const double minutes = player->finishedAt() / 60;
  EXPECT_GE(minutes, 45);
  EXPECT_LE(minutes, 120);
  const ProgressReport& report = player->report();
  double from = 0;
  // The stretch is measured in seconds, and its start comes back through `from`, so a failure
  // tells where in the game to look.
  EXPECT_LE(report.longestQuietStretch(&from), 5 * 60) << "from " << clockText(from);
  const std::set<Holding_item> goods = report.goodsKinds();
  EXPECT_EQ(goods.size(), 8u);
  for (Holding_item kind : goods) {
    // at() throws for a kind that is not in the map, so count() turns a missing kind into 0 and
    // the check fails with its name instead.
    EXPECT_GT(report.made().count(kind) ? report.made().at(kind) : 0, 0) << enumName(kind);
    EXPECT_GT(report.sold().count(kind) ? report.sold().at(kind) : 0, 0) << enumName(kind);
  }
  for (const char* room : {"treeArea", "sheepArea", "metalArea", "stoneArea"})
    EXPECT_EQ(store->getInt(room), 0) << room;
}

// The same seed plays the same game: same purchases at the same moments, same money at every minute.
TEST(AutoplayDeterminism, TheSameSeedPlaysTheSameGameFrameForFrame) {
  // The results leave through references because ASSERT_TRUE needs a function that returns void.
  auto play = [](std::vector<ProgressReport::Event>& events, std::vector<double>& wallet,
                 std::uint64_t& frames) {
    auto store = std::make_shared<engine::MemoryPreferenceStore>();
    engine::PreferenceStore::setCurrent(store);
    // Seeded on each call: the generator is global, and the second game would otherwise go on from
    // where the first one left it.
    engine::Random::global().seed(3);
    engine::SceneLoader loader{std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)};
    engine::World world;
    world.setSceneSource(&loader);
    engine::installStandardSystems(world);
    AutoPlayer& player = AutoPlayer::install(world, {.logGoals = false});
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("GamePlay", error)) << error;
    while (world.time().time() < 4 * 60) world.step(engine::Time::kHeadlessStep);
    player.finish(world);
    // The records are copied out here because the world and its player do not outlast this call.
    events = player.report().events();
    for (const auto& row : player.report().rows()) wallet.push_back(row.money);
    frames = player.goalsStarted();
    engine::PreferenceStore::setCurrent(nullptr);
  };
  std::vector<ProgressReport::Event> first, second;
  std::vector<double> firstWallet, secondWallet;
  std::uint64_t firstGoals = 0, secondGoals = 0;
  play(first, firstWallet, firstGoals);
  play(second, secondWallet, secondGoals);
  // Two empty records would be equal and prove nothing. The size check after it keeps second[i] in
  // range, and the times are then compared exactly, without a tolerance.
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].time, second[i].time) << first[i].what;
    EXPECT_EQ(first[i].what, second[i].what);
  }
  EXPECT_EQ(firstWallet, secondWallet);
  EXPECT_EQ(firstGoals, secondGoals);
}

}  // namespace
}  // namespace Generic
