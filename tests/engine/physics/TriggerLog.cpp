/*
 * Holds the single process-wide list that every TriggerLog component appends to.
 */
#include "tests/engine/physics/TriggerLog.h"

namespace engine::testing {

std::vector<std::string>& triggerLog() {
  static std::vector<std::string> log;
  return log;
}

WOOLWOOD_COMPONENT(TriggerLog)

}  // namespace engine::testing
