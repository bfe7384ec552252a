// Who ends a tween: killing by object, the object's destruction, and callbacks that start, cancel
// or fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Killing counts as neither success nor failure: the tweens stop where they are and their
// onComplete callbacks stay silent. The untouched tween on the other object shows that the kill
// reaches one object only.
TEST_F(TweenTest, KillingAnObjectsTweensStopsThemWithoutCompletion) {
  GameObject& rig = world.createObject("Rig");
  GameObject& other = world.createObject("Other");
  std::vector<std::string> completed;
  float zoom = 0;
  tweens.move(rig.transform(), {10, 0, 0}, 1.0).onComplete([&] { completed.push_back("rig move"); });
  tweens.value(rig, 30, 15, 1.0, [&](float v) { zoom = v; }).onComplete([&] { completed.push_back("zoom"); });
  tweens.move(other.transform(), {1, 0, 0}, 1.0).onComplete([&] { completed.push_back("other"); });
  frames(30);
  EXPECT_TRUE(tweens.isTweening(rig));

  // The move was started on the transform and the zoom on the object, yet both count as the rig's,
  // so the answer is 2. The second call at the end finds none left and answers 0.
  EXPECT_EQ(tweens.killAll(rig), 2);
  EXPECT_FALSE(tweens.isTweening(rig));
  EXPECT_TRUE(tweens.isTweening(other));
  const Vec3 stoppedAt = rig.transform().position();
  const float stoppedZoom = zoom;
  // With the first 30 frames this makes 1.5 seconds, past the one-second length of all three
  // tweens, so a killed tween that still ran would have moved and completed by now.
  frames(60);
  EXPECT_EQ(rig.transform().position(), stoppedAt);
  EXPECT_EQ(zoom, stoppedZoom);
  EXPECT_THAT(completed, ElementsAre("other"));
  EXPECT_EQ(tweens.killAll(rig), 0);
}

// A tween owned by a component ends with the component, even while the object it moves stays; a
// tween whose owner lives on completes as usual.
TEST_F(TweenTest, AnOwnedTweenEndsQuietlyWithItsOwner) {
  GameObject& counter = world.createObject("Counter");
  GameObject& box = world.createObject("Box");
  Component& owner = *counter.addComponent<Component>();
  Component& keeper = *counter.addComponent<Component>();
  std::vector<std::string> completed;
  tweens.move(box.transform(), {4, 0, 0}, 1.0).ownedBy(owner).onComplete([&] {
    completed.push_back("move");
  });
  tweens.delayedCall(0.5, [&] { completed.push_back("call"); }).ownedBy(owner);
  tweens.delayedCall(0.5, [&] { completed.push_back("kept call"); }).ownedBy(keeper);
  // Ten frames are about 0.17 seconds, so neither delayed call is due when its fate is decided.
  frames(10);
  world.destroy(owner);
  frames(1);
  // The position is taken one step after the destruction, so the test leaves open whether the move
  // still advances in that step.
  const Vec3 stoppedAt = box.transform().position();
  // Without this, a box that had never moved would pass the comparison below.
  EXPECT_GT(stoppedAt.x, 0.0f);
  frames(90);
  EXPECT_EQ(box.transform().position(), stoppedAt);
  EXPECT_THAT(completed, ElementsAre("kept call"));
  EXPECT_EQ(tweens.runningCount(), 0u);
}

// The kill comes from inside an update of one of the tweens being killed, so the system has to
// cope with its list changing while it is walking through it.
TEST_F(TweenTest, ACallbackMayKillEveryTweenOfItsOwnObject) {
  GameObject& pad = world.createObject("Pad");
  int updates = 0, completions = 0;
  tweens
      .value(pad, 100, 0, 2.0,
             [&](float) {
               if (++updates == 5) tweens.killAll(pad);
             })
      .onComplete([&] { ++completions; });
  // This second tween on the pad is started after the one whose callback does the killing, and
  // must end with it.
  tweens.moveY(pad.transform(), 5, 2.0).onComplete([&] { ++completions; });
  frames(5);
  const Vec3 stoppedAt = pad.transform().position();
  frames(150);
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(pad.transform().position(), stoppedAt) << "the move listed after it did not run that frame";
  EXPECT_EQ(tweens.runningCount(), 0u);
}

// A component holding a colour that can be destroyed without its object.
class Tint : public Component {
 public:
  Color color{1, 1, 1, 0};
};

// Three ways to lose a target are covered: the object itself is destroyed, its parent is
// destroyed, or just the component holding the value is destroyed. None of them may run a
// completion.
TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedStopsQuietly) {
  GameObject& crate = world.createObject("Crate");
  GameObject& lid = world.createObject("Lid", &crate.transform());
  GameObject& image = world.createObject("Image");
  auto* tint = image.addComponent<Tint>();
  int completions = 0;
  const int crateMove =
      tweens.move(crate.transform(), {0, 5, 0}, 1.0).onComplete([&] { ++completions; }).id();
  const int lidSpin = tweens.scale(lid.transform(), {2, 2, 2}, 1.0).onComplete([&] { ++completions; }).id();
  const int fade =
      tweens.color(*tint, tint->color, {1, 1, 1, 1}, 1.0).onComplete([&] { ++completions; }).id();
  frames(10);

  world.destroy(crate);
  world.destroy(*tint);  // the component alone; its object stays
  frames(1);
  EXPECT_FALSE(tweens.isRunning(crateMove));
  EXPECT_FALSE(tweens.isRunning(lidSpin)) << "a child goes with its parent";
  // The fade is checked one frame later than the two transform tweens, so a tween on a lone
  // component has two steps to notice its loss.
  frames(1);
  EXPECT_FALSE(tweens.isRunning(fade));
  frames(120);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.runningCount(), 0u);
}

// Thirty frames are exactly the half second of the move. The comparison is exact, so the last step
// has to land on the target value itself, whatever rounding the summed frame times carry.
TEST_F(TweenTest, TweensKeepRunningOnAnInactiveObject) {
  GameObject& hint = world.createObject("Hint");
  hint.setActive(false);
  tweens.moveX(hint.transform(), 2, 0.5);
  frames(30);
  EXPECT_EQ(hint.transform().position().x, 2.0f);
}

// Exceptions come from three places: the value setter, the onUpdate listener and a delayed call.
// Each must be caught, logged and charged to its own tween.
TEST_F(TweenTest, AFailingCallbackEndsOnlyItsOwnTween) {
  LogCapture log;
  int faultyUpdates = 0, faultyCompletions = 0, healthyCompletions = 0;
  tweens
      .value(0, 1, 1.0,
             [&](float) {
               if (++faultyUpdates == 3) throw std::runtime_error("display gone");
             })
      .onComplete([&] { ++faultyCompletions; });
  tweens.value(0, 1, 0.5, nullptr).onUpdate([] { throw std::runtime_error("listener gone"); });
  tweens.delayedCall(0.1, [] { throw std::runtime_error("step failed"); });
  // Started after the three that throw, so an exception escaping from one of them would keep this
  // one from being stepped.
  tweens.value(0, 1, 1.0, nullptr).onComplete([&] { ++healthyCompletions; });
  frames(90);
  EXPECT_EQ(faultyUpdates, 3);
  EXPECT_EQ(faultyCompletions, 0);
  EXPECT_EQ(healthyCompletions, 1);
  EXPECT_TRUE(log.contains("tween update failed: display gone"));
  EXPECT_TRUE(log.contains("tween update failed: listener gone"));
  EXPECT_TRUE(log.contains("delayed call failed: step failed"));
  // Three errors in all means one for each failing tween. The listener throws at every update, so
  // it would log up to 30 times if its tween survived the first throw.
  EXPECT_EQ(log.count(LogLevel::Error), 3);
  EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenTest, CompletionsCanChainMovesAndDelayedCalls) {
  // An item flies to the box, the box waits, goes back, waits again and is done.
  Transform& box = world.createObject("Box").transform();
  bool done = false;
  tweens.move(box, {2, 0, 0}, 0.4).onComplete([&] {
    tweens.delayedCall(2.0, [&] {
      tweens.move(box, {0, 0, 0}, 0.2).onComplete([&] { tweens.delayedCall(0.8, [&] { done = true; }); });
    });
  });
  // The links take 24, 120, 12 and 48 frames. The checks stop at the end of each move, then one
  // frame before the last call is due and on that very frame.
  frames(24);
  EXPECT_EQ(box.position(), Vec3(2, 0, 0));
  frames(120 + 12);
  EXPECT_EQ(box.position(), Vec3(0, 0, 0));
  frames(47);
  EXPECT_FALSE(done) << "each link starts in the frame after the one before ends";
  frames(1);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, ACallbackMayCancelOrReplaceItselfAndStartManyTweens) {
  int selfCancelling = 0, replaced = 0, replacement = 0;
  // Declared before the tween starts because the callback captures it by reference and reads it at
  // its first update, after the id has been assigned.
  int cancelledId = 0;
  cancelledId = tweens
                    .value(0, 1, 1.0,
                           [&](float) {
                             ++selfCancelling;
                             tweens.cancel(cancelledId);
                           })
                    .id();

  TweenHandle changing = tweens.value(0, 1, 1.0, nullptr);
  // The callback replaces itself while it is running. It runs in frame 1 and its replacement in
  // the other 59 of the 60 frames, which gives the counts 1 and 59 below.
  changing.onUpdate([&] {
    ++replaced;
    changing.onUpdate([&] { ++replacement; });
  });

  // An update that starts a hundred tweens, then reads its own capture, which is large enough to
  // live outside the function object: a record moved while its callback runs would show here
  // (under the address sanitizer at least).
  std::array<int, 64> payload{};
  std::iota(payload.begin(), payload.end(), 1);
  int sum = 0, spawnedDone = 0, spawnerUpdates = 0;
  // The payload is captured by value, so the sum is read from the callback's own storage after the
  // hundred starts; 1 to 64 add up to 2080.
  tweens.value(0, 1, 0.5, [&, payload](float) {
    if (++spawnerUpdates == 1)
      for (int i = 0; i < 100; ++i) tweens.delayedCall(0.1, [&] { ++spawnedDone; });
    sum = std::accumulate(payload.begin(), payload.end(), 0);
  });

  frames(60);
  EXPECT_EQ(selfCancelling, 1);
  EXPECT_FALSE(tweens.isRunning(cancelledId));
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(replacement, 59);
  EXPECT_EQ(sum, 64 * 65 / 2);
  EXPECT_EQ(spawnerUpdates, 30);
  EXPECT_EQ(spawnedDone, 100);
}

TEST_F(TweenTest, IdsStayTrueWhileTweensEndAndStartAroundThem) {
  // Sixteen calls ending one after another, some cancelled, others started on the way: every id
  // must keep answering for its own tween.
  std::vector<int> ids;
  std::vector<bool> fired(32, false);
  // Call i is due after 6 * (i + 1) frames: call 0 in frame 6, call 15 in frame 96.
  for (int i = 0; i < 16; ++i)
    ids.push_back(tweens.delayedCall(0.1 * (i + 1), [&fired, i] { fired[i] = true; }).id());
  for (int frame = 1; frame <= 120; ++frame) {
    world.step(kFrame);
    // By frame 20 calls 0 to 2 have fired, while 5 and 9, due in frames 36 and 60, are still
    // waiting and can be cancelled.
    if (frame == 20) {
      tweens.cancel(ids[5]);
      tweens.cancel(ids[9]);
    }
    // The second batch falls due every third frame from 33 to 78, in between the calls left from
    // the first, so tweens end in an order unlike that of their start.
    if (frame == 30)
      for (int i = 16; i < 32; ++i)
        ids.push_back(tweens.delayedCall(0.05 * (i - 15), [&fired, i] { fired[i] = true; }).id());
    // Ids of ended calls are asked again in each later frame, so an id that came to answer for a
    // newer tween would show at once.
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const bool cancelled = (i == 5 || i == 9) && frame >= 20;
      EXPECT_EQ(tweens.isRunning(ids[i]), !fired[i] && !cancelled) << "call " << i << " in frame " << frame;
    }
  }
  EXPECT_FALSE(fired[5] || fired[9]);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), true), 30);
  EXPECT_EQ(tweens.runningCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
