#pragma once

#include <string>

#include "game/Generic/EnumClass.h"
#include "game/autoplay/SiteView.h"

namespace Generic {

// What the autoplayer is doing, one goal at a time.
enum class GoalKind {
  Tutorial,  // walk to the tutorial's current step
  Buy,       // stand on a pad until it is paid
  Hire,      // walk to the hire desk and press a row's button
  Serve,     // stand in the serving zone while customers queue
  Collect,   // walk to the cash table
  Deliver,   // take carried items where they are wanted
  Fetch,     // pick up goods at a machine or a heap
  Harvest,   // walk into an open harvest area and let it work
  Bin,       // throw the stack away
  Wait,      // nothing to do: stand by the counter a moment
};

const char* goalKindName(GoalKind kind);

struct AutoplayGoal {
  GoalKind kind = GoalKind::Wait;
  Spot spot;         // where to walk into
  std::string what;  // a few words for the log
  double price = 0;  // Buy, Hire
  int hireRow = -1;  // Hire
  // The walk must enter the spot from outside, because its volume acts only on entering.
  bool enterFromOutside = true;

  std::string describe() const;
};

}  // namespace Generic
