// Behaviours that pause their per-frame calls cost nothing per frame and come back to their place in
// the frame's order; behaviours without per-frame calls leave the lists after one frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/AllocationCounter.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Logs its updates; on its next update it pauses or resumes the behaviours it was told to.
class Napper : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<Napper*> resumeNext;
  bool pauseNext = false;

 protected:
  void update() override {
    log->push_back(gameObject().name());
    for (Napper* other : resumeNext) other->resumeUpdates();
    resumeNext.clear();
    if (pauseNext) pauseUpdates();
    pauseNext = false;
  }
};

// Defines no per-frame call at all.
class Quiet : public Behaviour {};

class PausedUpdates : public ::testing::Test {
 protected:
  Napper& add(const char* name) {
    auto* napper = world.createObject(name).addComponent<Napper>();
    napper->log = &log;
    return *napper;
  }
  std::vector<std::string> frame() {
    log.clear();
    world.step(1.0 / 60);
    return log;
  }
  World world;
  std::vector<std::string> log;
};

TEST_F(PausedUpdates, ResumedBehaviourTakesBackItsPlace) {
  Napper& a = add("A");
  Napper& b = add("B");
  Napper& c = add("C");
  EXPECT_THAT(frame(), ElementsAre("A", "B", "C"));
  b.pauseNext = true;
  EXPECT_THAT(frame(), ElementsAre("A", "B", "C")) << "pausing ends the calls after this one";
  EXPECT_THAT(frame(), ElementsAre("A", "C"));
  EXPECT_TRUE(b.updatesPaused());
  EXPECT_EQ(world.updateCount(), 2u);

  // Woken by one behind it, it is called later in the same frame, in its own place.
  a.resumeNext = {&b};
  EXPECT_THAT(frame(), ElementsAre("A", "B", "C"));

  // Woken by one ahead of it, its place has passed: it comes back in the next frame.
  b.pauseNext = true;
  frame();
  c.resumeNext = {&b};
  EXPECT_THAT(frame(), ElementsAre("A", "C"));
  EXPECT_THAT(frame(), ElementsAre("A", "B", "C"));
  EXPECT_EQ(world.updateCount(), 3u);
}

TEST_F(PausedUpdates, PauseOutlastsSwitchingOffAndBehavioursSwitchedOnLaterStayBehind) {
  Napper& a = add("A");
  Napper& b = add("B");
  frame();
  a.pauseUpdates();
  a.gameObject().setActive(false);
  add("D");
  a.gameObject().setActive(true);
  EXPECT_THAT(frame(), ElementsAre("B", "D")) << "switched on again, still paused";
  b.resumeNext = {&a};
  EXPECT_THAT(frame(), ElementsAre("B", "D", "A")) << "switched on anew, its place is after D";
}

TEST_F(PausedUpdates, PausedAndSilentBehavioursCostNothingPerFrame) {
  std::vector<Napper*> pile;
  for (int i = 0; i < 500; ++i) {
    Napper& note = add("Note");
    note.pauseNext = true;
    pile.push_back(&note);
  }
  for (int i = 0; i < 200; ++i) world.createObject("Silent").addComponent<Quiet>();
  Napper& busy = add("Busy");
  frame();
  frame();
  EXPECT_EQ(world.updateCount(), 1u) << "only the busy one is left in the update list";
  EXPECT_EQ(world.lateUpdateCount(), 0u);

  log.clear();
  const long before = testsupport::allocationCount();
  world.step(1.0 / 60);
  EXPECT_EQ(testsupport::allocationCount() - before, 0);
  EXPECT_THAT(log, ElementsAre("Busy"));

  busy.resumeNext = {pile[10], pile[3]};
  frame();
  EXPECT_THAT(frame(), ElementsAre("Note", "Note", "Busy")) << "back in the order they were switched on";
  EXPECT_EQ(world.updateCount(), 3u);
}

}  // namespace
}  // namespace engine::testing
