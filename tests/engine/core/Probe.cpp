/*
 * Creates the shared probe log on first use; each call returns that same vector.
 */
#include "tests/engine/core/Probe.h"

namespace engine::testing {

std::vector<std::string>& probeLog() {
  static std::vector<std::string> log;
  return log;
}

WOOLWOOD_COMPONENT(Probe)
WOOLWOOD_COMPONENT(EarlyProbe)

}  // namespace engine::testing
