// Haptics records, the publisher SDK's delayed readiness and the analytics client's three outputs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PublisherSdk.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

// Runs services that belong to a world, stepping it frame by frame and reading back what they
// kept: haptic pulses, the frame in which readiness arrived, and analytics events. Frames have a
// fixed length, so delays turn into exact frame numbers and no test waits for a real clock.
// LogCapture shows the log lines, which are part of the expected behaviour when a request is
// refused, repeated or fails. Each test has its own world, so records, listeners and events do not
// carry over.
constexpr double kFrame = 1.0 / 60;

TEST(Haptics, RecordsEveryKindAndLogsWhenNoPadRumbles) {
  World world;
  LogCapture log;
  Haptics& haptics = Haptics::of(world);
  EXPECT_EQ(&Haptics::of(world), &haptics) << "one service per world";
  world.step(kFrame);
  // The loop includes None, which must leave neither a record nor a log line. The other seven
  // kinds each leave one.
  for (HapticKind kind : enumMembers<HapticKind>()) haptics.play(kind);

  ASSERT_EQ(haptics.records().size(), 7u) << "None asks for nothing";
  for (std::size_t i = 0; i < haptics.records().size(); ++i) {
    // Kinds are numbered from 0 in the order they are played, so a record's index equals the value
    // of its kind. A skipped or doubled record would shift the rest.
    EXPECT_EQ(enumValue(haptics.records()[i].kind), static_cast<int>(i));
    EXPECT_EQ(haptics.records()[i].frame, 1u);
    EXPECT_FALSE(haptics.records()[i].rumbled);
  }
  EXPECT_TRUE(log.contains("haptic feedback: HeavyImpact"));
  EXPECT_FALSE(log.contains("None"));
}

TEST(Haptics, PadRumbleTakesTheRequestWithThePatternOfItsKind) {
  World world;
  LogCapture log;
  Haptics& haptics = Haptics::of(world);
  std::vector<std::pair<HapticKind, float>> rumbles;
  haptics.setRumbleHook([&](HapticKind kind, const Haptics::Rumble& r) {
    rumbles.emplace_back(kind, r.lowFrequency);
    // Returning true tells the service that the pad took the request. The record is then marked as
    // rumbled and the log line is left out.
    return true;
  });
  haptics.play(HapticKind::LightImpact);
  haptics.play(HapticKind::HeavyImpact);

  ASSERT_EQ(rumbles.size(), 2u);
  EXPECT_LT(rumbles[0].second, rumbles[1].second) << "a heavy impact rumbles harder than a light one";
  ASSERT_EQ(haptics.records().size(), 2u);
  EXPECT_TRUE(haptics.records()[1].rumbled);
  EXPECT_FALSE(log.contains("haptic feedback")) << "a rumble is not also logged";
}

TEST(Haptics, EveryKindHasItsOwnPattern) {
  for (HapticKind a : enumMembers<HapticKind>()) {
    if (a == HapticKind::None) continue;
    const Haptics::Rumble ra = Haptics::rumbleFor(a);
    EXPECT_GT(ra.seconds, 0) << enumName(a);
    for (HapticKind b : enumMembers<HapticKind>()) {
      if (b == a || b == HapticKind::None) continue;
      const Haptics::Rumble rb = Haptics::rumbleFor(b);
      // Two kinds may share one or two of the values; they count as the same only when both
      // frequencies and the duration are equal.
      EXPECT_FALSE(ra.lowFrequency == rb.lowFrequency && ra.highFrequency == rb.highFrequency &&
                   ra.seconds == rb.seconds)
          << enumName(a) << " and " << enumName(b) << " feel the same";
    }
  }
  EXPECT_EQ(Haptics::rumbleFor(HapticKind::None).seconds, 0);
}

// Plays three times the limit plus one pulse, so old records must be dropped along the way without
// the list ever needing new memory.
TEST(Haptics, ALongSessionKeepsOnlyItsRecentPulses) {
  World world;
  // Logging may allocate by itself, which would spoil the count. The service is also fetched
  // before counting starts, so its creation is left out.
  Log::setEnabled(false);
  Haptics& haptics = Haptics::of(world);
  const long before = testsupport::allocationCount();
  for (std::size_t i = 0; i < 3 * Haptics::kMaxRecords; ++i) haptics.play(HapticKind::Selection);
  haptics.play(HapticKind::HeavyImpact);
  const long allocations = testsupport::allocationCount() - before;
  // The switch is global, so leaving it off would silence the log for later tests as well.
  Log::setEnabled(true);
  EXPECT_EQ(allocations, 0) << "the list has its full room from the start";
  EXPECT_LE(haptics.records().size(), Haptics::kMaxRecords);
  // The lower bound allows the service to drop old records in blocks, but not to throw away more
  // than half of its room.
  EXPECT_GE(haptics.records().size(), Haptics::kMaxRecords / 2);
  EXPECT_EQ(haptics.records().back().kind, HapticKind::HeavyImpact) << "the newest is kept";
}

TEST(Haptics, ValueThatIsNoKindIsRefused) {
  World world;
  LogCapture log;
  // The cast gets a number past the compiler that no kind has, as damaged data could. It must be
  // refused before it is recorded.
  Haptics::of(world).play(static_cast<HapticKind>(9));
  EXPECT_TRUE(Haptics::of(world).records().empty());
  EXPECT_TRUE(log.contains("haptics: unknown feedback kind 9"));
}

class Sdk : public ::testing::Test {
 protected:
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  World world;
  // Must stay below the world, because members are initialised in order of declaration and this
  // one needs the world.
  PublisherSdk& sdk = PublisherSdk::of(world);
  // One entry for each time a listener ran, holding the frame it ran in. It shows both when
  // readiness came and how often.
  std::vector<std::uint64_t> readyFrames;
  void listen() {
    sdk.onReady([this] { readyFrames.push_back(world.time().frameCount()); });
  }
};

// Thirty frames of 1/60 s make 0.5 s, while 29 make about 0.483 s. Starting before the first frame
// makes the elapsed frames equal to the frame number.
TEST_F(Sdk, SignalsReadyOnceAfterHalfASecondOfFrames) {
  listen();
  sdk.initialise();
  EXPECT_FALSE(sdk.isInitialized());
  run(29);
  EXPECT_TRUE(readyFrames.empty()) << "29 frames are less than 0.5 s";
  EXPECT_FALSE(sdk.isInitialized());
  run(1);
  EXPECT_EQ(readyFrames, std::vector<std::uint64_t>{30});
  EXPECT_TRUE(sdk.isInitialized());
  run(120);
  EXPECT_EQ(readyFrames.size(), 1u) << "ready arrives once";
}

TEST_F(Sdk, ReadinessCountsRealTimeEvenWhenTheGameIsPaused) {
  // With a scale of 0 game time stands still, so a delay measured in game time would never run
  // out.
  world.time().setTimeScale(0);
  listen();
  sdk.initialise();
  run(30);
  EXPECT_EQ(readyFrames.size(), 1u);
}

TEST_F(Sdk, ZeroDelayStillWaitsForTheNextFrame) {
  sdk.setReadyDelay(0);
  // Puts the start after frame 3, so the next frame is number 4 and differs from the number of
  // frames waited.
  run(3);
  listen();
  sdk.initialise();
  EXPECT_TRUE(readyFrames.empty()) << "never inside the initialise call";
  run(1);
  EXPECT_EQ(readyFrames, std::vector<std::uint64_t>{4});
}

// Notes in its per-frame call whether the SDK was ready by then.
class SdkWatcher : public Behaviour {
 public:
  std::vector<bool> readyInUpdate;

 protected:
  // Adds one entry per frame, so index n holds what the update of frame n + 1 saw.
  void update() override { readyInUpdate.push_back(PublisherSdk::of(world()).isInitialized()); }
};

TEST_F(Sdk, ReadyArrivesBeforeTheFramesUpdatesAndLateListenersRunAtOnce) {
  auto* watcher = world.createObject("Watcher").addComponent<SdkWatcher>();
  // 0.1 s is six frames of 1/60 s: index 4 is frame 5, still waiting, and index 5 is frame 6,
  // already ready.
  sdk.setReadyDelay(0.1);
  listen();
  sdk.initialise();
  run(6);
  ASSERT_EQ(readyFrames, std::vector<std::uint64_t>{6});
  ASSERT_EQ(watcher->readyInUpdate.size(), 6u);
  EXPECT_FALSE(watcher->readyInUpdate[4]);
  EXPECT_TRUE(watcher->readyInUpdate[5]) << "the frame that signals readiness sees it in its updates";
  bool late = false;
  // No frame is run after this, so the listener must have been called inside onReady() itself.
  sdk.onReady([&] { late = true; });
  EXPECT_TRUE(late);
}

TEST_F(Sdk, SecondInitialiseIsIgnoredWithAWarning) {
  LogCapture log;
  listen();
  sdk.initialise();
  run(20);
  // Comes after 20 of the 30 frames. Restarting the delay would move readiness to frame 50, and a
  // second signal would add another entry.
  sdk.initialise();
  run(10);
  EXPECT_EQ(readyFrames, std::vector<std::uint64_t>{30}) << "the second call neither restarts nor repeats";
  EXPECT_TRUE(log.contains("initialise() called again"));
}

TEST_F(Sdk, FailingListenerIsContained) {
  LogCapture log;
  // Registered first, so its exception is thrown before the recording listener has had its turn.
  // It must be caught per listener and logged, not end the round or leave world.step().
  sdk.onReady([] { throw std::runtime_error("listener broke"); });
  listen();
  sdk.initialise();
  run(30);
  EXPECT_EQ(readyFrames.size(), 1u) << "the next listener still runs";
  EXPECT_TRUE(log.contains("listener broke"));
}

TEST(Analytics, EventsGoToTheListTheLogAndTheFile) {
  test::TempDirectory dir;
  const std::string path = (dir.path() / "events.jsonl").string();
  World world;
  LogCapture log;
  Analytics& analytics = Analytics::of(world);
  ASSERT_TRUE(analytics.setLogFile(path));
  world.step(kFrame);
  analytics.sendDesignEvent("new_user");
  // Two frames pass between the events, so they carry the frame numbers 1 and 3.
  world.step(kFrame);
  world.step(kFrame);
  analytics.sendDesignEvent("treeArea:Sub_tree_2_unlocked");

  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(analytics.events()[1].name, "treeArea:Sub_tree_2_unlocked");
  EXPECT_EQ(analytics.count("new_user"), 1);
  EXPECT_TRUE(log.contains("analytics: design event 'new_user'"));

  // Opened while the analytics client still has the file open, so a line held back in a buffer
  // would be missing here.
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u) << "written and flushed line by line, before the file is closed";
  EXPECT_EQ(lines[0]["event"], "new_user");
  EXPECT_EQ(lines[0]["frame"], 1);
  EXPECT_EQ(lines[1]["event"], "treeArea:Sub_tree_2_unlocked");
  EXPECT_EQ(lines[1]["frame"], 3);
  // Three frames of 1/60 s are 0.05 s. Game time and real time agree because the time scale was
  // not changed.
  EXPECT_NEAR(lines[1]["time"].get<double>(), 3 * kFrame, 1e-9);
  EXPECT_NEAR(lines[1]["realtime"].get<double>(), 3 * kFrame, 1e-9);
}

TEST(Analytics, NewFileReplacesAnOldOneAndEmptyPathStopsWriting) {
  test::TempDirectory dir;
  const std::string path = (dir.path() / "events.jsonl").string();
  {
    // The inner block closes this stream, so the old line is on disk before the client opens the
    // same path.
    std::ofstream old(path);
    old << "{\"event\":\"from an old run\"}\n";
  }
  World world;
  Analytics& analytics = Analytics::of(world);
  ASSERT_TRUE(analytics.setLogFile(path));
  analytics.sendDesignEvent("tutorial_complete");
  // From this call on, events go to the list but no longer to the file, which keeps its one line.
  ASSERT_TRUE(analytics.setLogFile(""));
  analytics.sendDesignEvent("not in the file");

  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("tutorial_complete"));
  EXPECT_EQ(analytics.events().size(), 2u) << "the list still gets every event";
}

TEST(Analytics, BadInputIsRefusedWithOneLine) {
  test::TempDirectory dir;
  World world;
  LogCapture log;
  Analytics& analytics = Analytics::of(world);
  // The directory in between is never created, and opening a file for writing does not create it.
  // The call has to return false and name the path in the log.
  const std::string badPath = (dir.path() / "missing" / "events.jsonl").string();
  EXPECT_FALSE(analytics.setLogFile(badPath));
  EXPECT_TRUE(log.contains("analytics: cannot open log file '" + badPath + "'"));
  analytics.sendDesignEvent("");
  // A refused event must not reach the list either, so that counts and the file do not disagree
  // with the log.
  EXPECT_TRUE(analytics.events().empty());
  EXPECT_TRUE(log.contains("analytics: a design event needs a name"));
}

}  // namespace
}  // namespace engine
