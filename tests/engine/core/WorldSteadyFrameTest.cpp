// A steady frame allocates nothing on the heap, and inactive objects are not visited at all.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/scene/TypeDescriber.h"
#include "tests/support/AllocationCounter.h"

namespace engine::testing {
namespace {

// Proves that a settled world steps without heap allocations and that switched-off objects get no
// updates. Busy supplies the load: it moves its transform, reads the position back, resumes a
// routine and takes a repeating call. The test builds 200 active and 1000 inactive objects, steps
// the world so its lists can grow, then compares the allocation counter before and after 240 more
// steps.
class Busy : public Behaviour {
 public:
  int updates = 0;
  int ticks = 0;
  int wakes = 0;
  static void describe(TypeDescriber<Busy>& d) { d.method("Tick", &Busy::tick); }
  void tick() { ++ticks; }
  Routine wakeEvery(double seconds) {
    for (;;) {
      co_await WaitForSeconds{seconds};
      ++wakes;
    }
  }

 protected:
  void update() override {
    ++updates;
    transform().setLocalPosition(transform().localPosition() + Vec3(0.01f, 0, 0));
  }
  void lateUpdate() override { transform().position(); }
};
WOOLWOOD_COMPONENT(Busy)

TEST(SteadyFrame, UpdatesRoutinesAndRepeatingCallsAllocateNothing) {
  World world;
  std::vector<Busy*> busy;
  for (int i = 0; i < 200; ++i) {
    GameObject& object = world.createObject("Busy");
    world.createObject("Child", &object.transform());
    Busy* b = object.addComponent<Busy>();
    // Waits run from 0.10 to 0.16 s, so the routines do not all wake in the same frame.
    b->startRoutine(b->wakeEvery(0.1 + 0.01 * (i % 7)));
    b->invokeRepeating("Tick", 0.05, 0.25);
    busy.push_back(b);
  }
  std::vector<Busy*> sleeping;
  for (int i = 0; i < 1000; ++i) {
    GameObject& object = world.createObject("Sleeping");
    sleeping.push_back(object.addComponent<Busy>());
    object.setActive(false);
  }
  for (int i = 0; i < 30; ++i) world.step(1.0 / 60);  // lists reach their working sizes

  const long before = testsupport::allocationCount();
  for (int i = 0; i < 240; ++i) world.step(1.0 / 60);
  EXPECT_EQ(testsupport::allocationCount() - before, 0);

  // 30 warm-up frames plus 240 measured ones; that is 4.5 s, room for about 45 waits of 0.1 s.
  EXPECT_EQ(busy.front()->updates, 270);
  EXPECT_GT(busy.front()->wakes, 20);
  EXPECT_GT(busy.front()->ticks, 10);
  for (const Busy* b : sleeping) ASSERT_EQ(b->updates, 0);
}

}  // namespace
}  // namespace engine::testing
