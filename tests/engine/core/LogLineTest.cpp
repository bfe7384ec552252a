// Log lines joined from pieces: the pieces in order, nothing once the log is off, and a sink that
// logs again while it is handed a line leaves that line as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

TEST(LogLine, PiecesAreJoinedInOrderAndANestedLineKeepsTheOuterOneIntact) {
  std::vector<std::string> lines;
  bool nested = false;
  const bool wasEnabled = Log::enabled();
  Log::setEnabled(true);
  Log::Sink previous = Log::setSink([&](LogLevel, std::string_view text) {
    if (!nested) {
      nested = true;
      Log::info("inner ", "line");
    }
    lines.emplace_back(text);  // read after the nested line was written
  });
  Log::info("heap ", "Heap1", " is lying");
  Log::setEnabled(false);
  Log::info("not ", "written");
  Log::setEnabled(wasEnabled);
  Log::setSink(std::move(previous));
  EXPECT_EQ(lines, (std::vector<std::string>{"inner line", "heap Heap1 is lying"}));
}

TEST(LogLine, AJoinedLineAllocatesNothingOnceItsBufferHasGrown) {
  std::size_t written = 0;
  Log::Sink previous = Log::setSink([&](LogLevel, std::string_view text) { written += text.size(); });
  const std::string name = "a name longer than any short string";
  Log::info("item : ", name);  // grows the buffer to this line
  const long before = testsupport::allocationCount();
  Log::info("item : ", name);
  const long allocations = testsupport::allocationCount() - before;
  Log::setSink(std::move(previous));
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(written, 2 * (7 + name.size()));
}

}  // namespace
}  // namespace engine
