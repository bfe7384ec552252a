/*
 * Checks a ring-backed queue against a plain model and against its promises on ownership and
 * allocation. One test replays scripts of pushes and pops on the queue and on a std::deque and
 * compares them after each step. The others watch shared_ptr counts to see when entries are let
 * go, and read an allocation counter before and after a stretch of pushes that must stay off the
 * heap.
 */
#include "engine/core/RingQueue.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

// Scripts of pushes (+n) and pops (-n) that make the line wrap round the ring, grow while it is
// wrapped and empty out; after every step the queue must list exactly what a std::deque does.
TEST(RingQueue, ListsWhatADequeListsThroughWrapsAndGrowth) {
  struct Case {
    const char* what;
    std::vector<int> steps;
  };
  const std::vector<Case> cases = {
      {"fill the first ring exactly, then empty it", {+8, -8}},
      {"wrap round, then grow while wrapped", {+6, -5, +6, +9}},
      {"empty out and start again from the middle", {+5, -5, +3, -1, +12}},
      {"a short line moving round many times", {+3, -2, +2, -2, +2, -2, +2, -2, +2, -2, +20, -21}},
  };
  for (const Case& c : cases) {
    RingQueue<int> queue;
    std::deque<int> model;
    int next = 0;
    // A step drives just one of the two loops: for -5 the first does not run and the second pops
    // five times.
    for (int step : c.steps) {
      for (int n = 0; n < step; ++n) {
        queue.emplace_back(next);
        model.push_back(next++);
      }
      for (int n = 0; n < -step; ++n) {
        // The fatal check comes first, so front() and pop_front() are not reached on an empty
        // queue.
        ASSERT_FALSE(queue.empty()) << c.what;
        EXPECT_EQ(queue.front(), model.front()) << c.what;
        queue.pop_front();
        model.pop_front();
      }
      ASSERT_EQ(queue.size(), model.size()) << c.what;
      // Indexing counts from the front of the line, wherever that front sits in the ring.
      for (std::size_t i = 0; i < model.size(); ++i)
        EXPECT_EQ(queue[i], model[i]) << c.what << ", entry " << i;
    }
  }
}

TEST(RingQueue, HoldsNothingItNoLongerLists) {
  RingQueue<std::shared_ptr<std::string>> queue;
  auto served = std::make_shared<std::string>("served");
  auto waiting = std::make_shared<std::string>("waiting");
  queue.push_back(served);
  queue.push_back(waiting);
  queue.pop_front();
  // The push copied the pointer and made the count 2; back at 1, the local is the sole owner.
  EXPECT_EQ(served.use_count(), 1) << "a popped slot lets go of its entry";
  queue.clear();
  EXPECT_EQ(waiting.use_count(), 1) << "so does a cleared one";
  queue.push_back(std::make_shared<std::string>("next"));
  EXPECT_EQ(*queue.front(), "next") << "and a reused slot shows the new entry";
}

TEST(RingQueue, ReservingRoomKeepsAWrappedLineInOrderAndThenAllocatesNothing) {
  RingQueue<std::string> queue;
  for (int i = 0; i < 6; ++i) queue.emplace_back(std::to_string(i));
  for (int i = 0; i < 4; ++i) queue.pop_front();
  for (int i = 6; i < 10; ++i) queue.emplace_back(std::to_string(i));  // wrapped: 4..9
  queue.reserve(40);
  ASSERT_EQ(queue.size(), 6u);
  for (std::size_t i = 0; i < queue.size(); ++i) EXPECT_EQ(queue[i], std::to_string(4 + i));
  const long before = testsupport::allocationCount();
  // Six entries plus 34 fill the reserved 40 exactly. Empty strings need no heap memory, so a
  // counted allocation could come only from the ring.
  for (int i = 0; i < 34; ++i) queue.emplace_back();
  EXPECT_EQ(testsupport::allocationCount() - before, 0);
  EXPECT_EQ(queue.capacity(), 40u);
}

TEST(RingQueue, AMovingLineAllocatesNothingOnceItHasBeenLongest) {
  RingQueue<std::string> queue;
  // Twenty entries set the longest line; the rounds below reach that length again but do not pass
  // it.
  for (int i = 0; i < 20; ++i) queue.emplace_back();
  while (!queue.empty()) queue.pop_front();
  const long before = testsupport::allocationCount();
  for (int round = 0; round < 100; ++round) {
    for (int i = 0; i < 20; ++i) queue.emplace_back();
    while (queue.size() > 3) queue.pop_front();
    while (!queue.empty()) queue.pop_front();
  }
  EXPECT_EQ(testsupport::allocationCount() - before, 0);
}

}  // namespace
}  // namespace engine
