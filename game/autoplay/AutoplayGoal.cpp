/*
 * Turns a goal into short text for the log: a fixed lower-case word for its kind, then the goal's
 * own few words when it has any.
 */
#include "game/autoplay/AutoplayGoal.h"

namespace Generic {

const char* goalKindName(GoalKind kind) {
  switch (kind) {
    case GoalKind::Tutorial:
      return "tutorial";
    case GoalKind::Buy:
      return "buy";
    case GoalKind::Hire:
      return "hire";
    case GoalKind::Serve:
      return "serve";
    case GoalKind::Collect:
      return "collect";
    case GoalKind::Deliver:
      return "deliver";
    case GoalKind::Fetch:
      return "fetch";
    case GoalKind::Harvest:
      return "harvest";
    case GoalKind::Bin:
      return "bin";
    case GoalKind::Wait:
      return "wait";
  }
  // Reached only by a value outside the enumeration, since each listed kind returns above.
  return "?";
}

std::string AutoplayGoal::describe() const {
  std::string text = goalKindName(kind);
  if (!what.empty()) text += " " + what;
  return text;
}

}  // namespace Generic
