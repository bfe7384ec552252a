#include "game/Generic/NamedKey.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/AllocationCounter.h"

namespace Generic {
namespace {

// Each case asks one key for several names in turn; every answer must be the joined text of that
// request, never the one kept from before.
TEST(NamedKey, AlwaysAnswersTheNameAskedForNeverAKeptOne) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> requests;
  };
  const std::vector<Case> cases = {
      {"the same name again", {{"SawBench", "machine"}, {"SawBench", "machine"}}},
      {"a rename to a name of the same length", {{"Loom_1", "machine"}, {"Loom_2", "machine"}}},
      {"a longer, then a shorter name", {{"Forge", "machine"}, {"ForgeBack", "machine"}, {"F", "machine"}}},
      {"the same text split differently", {{"ab", "c"}, {"a", "bc"}, {"abc", ""}}},
      {"another suffix", {{"Heap", "OnRawMatPickUP"}, {"Heap", "growth"}}},
      {"an empty name", {{"", "machine"}, {"Loom", "machine"}}},
  };
  for (const Case& c : cases) {
    NamedKey key;
    for (const auto& [name, suffix] : c.requests) EXPECT_EQ(key.get(name, suffix), name + suffix) << c.what;
  }
}

TEST(NamedKey, AskingForTheSameKeyAgainAllocatesNothing) {
  NamedKey key;
  const std::string name = "a name well past the short string buffer";
  key.get(name, "machine");
  const long before = testsupport::allocationCount();
  for (int i = 0; i < 10; ++i) key.get(name, "machine");
  EXPECT_EQ(testsupport::allocationCount() - before, 0);
}

}  // namespace
}  // namespace Generic
