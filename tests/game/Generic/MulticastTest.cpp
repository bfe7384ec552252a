// The game's multicast events: handlers run in subscription order on a snapshot, so that a handler
// may raise the event again or change the subscriptions while it runs.
#include "game/Generic/Multicast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"

namespace Generic {
namespace {

struct Listener {
  std::string name;
  std::vector<std::string>* calls = nullptr;
  Multicast<int>* event = nullptr;
  bool raiseAgain = false;
  bool leave = false;
  void heard(int value) {
    calls->push_back(name + std::to_string(value));
    if (raiseAgain && value == 1) event->raise(2);
    if (leave) event->unsubscribe(this, &Listener::heard);
  }
};

TEST(MulticastEvent, ANestedRaiseAndAHandlerLeavingMidwayKeepEachRaiseToItsSnapshot) {
  Multicast<int> event;
  std::vector<std::string> calls;
  Listener first{"a", &calls, &event, true, false};
  Listener second{"b", &calls, &event, false, true};
  event.subscribe(&first, &Listener::heard);
  event.subscribe(&second, &Listener::heard);
  event.raise(1);
  // The nested raise of 2 comes inside a's call; b leaves during it, yet the outer raise, working on
  // its own snapshot, still calls b once more.
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
  EXPECT_EQ(event.count(), 1u) << "b left";
  calls.clear();
  event.raise(3);
  EXPECT_EQ(calls, std::vector<std::string>{"a3"});
}

TEST(MulticastEvent, RaisingAgainAllocatesNothing) {
  Multicast<int> event;
  std::vector<std::string> calls;
  calls.reserve(16);
  Listener first{"a", &calls, &event};
  Listener second{"b", &calls, &event};
  event.subscribe(&first, &Listener::heard);
  event.subscribe(&second, &Listener::heard);
  event.raise(7);
  calls.clear();
  const long before = testsupport::allocationCount();
  event.raise(7);
  EXPECT_EQ(testsupport::allocationCount() - before, 0);
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace Generic
