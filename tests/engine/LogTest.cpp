/*
 * Checks what reaches a LogCapture and what reaches standard error, which one test redirects to a
 * temporary file and compares before and after flushes. The on/off switch and the pending lines
 * outlive a single test, so the tests put them in order themselves.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureKeepsLevelAndTheSwitchSilencesEveryLevel) {
  LogCapture capture;
  Log::info("hello");
  Log::error("Cash counter Reached");
  Log::setEnabled(false);
  Log::error("silenced");
  Log::warning("silenced too");
  // Switched on again before the ASSERT, which on failure would leave the test and keep logging
  // off for later ones.
  Log::setEnabled(true);
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.count(LogLevel::Error), 1);
  EXPECT_FALSE(capture.contains("silenced"));
}

namespace {

// Standard error sent to a temporary file while the object lives.
class StandardErrorToFile {
 public:
  StandardErrorToFile() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~StandardErrorToFile() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::fclose(file_);
  }
  std::string text() const {
    std::fflush(stderr);
    std::string out;
    // After dup2 the file and standard error share one offset, so reading through to EOF also puts
    // it back at the end, where the next log line must go.
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) out += static_cast<char>(c);
    return out;
  }

 private:
  std::FILE* file_;
  int saved_;
};

}  // namespace

TEST(Log, StandardErrorGetsLinesAtFlushErrorsAtOnceAndInOrder) {
  // Lines still pending from earlier tests would otherwise land in the file.
  Log::flush();
  StandardErrorToFile output;
  Log::info("InvokeCalled 3");
  Log::warning("slow frame");
  EXPECT_EQ(output.text(), "") << "buffered until the next flush";
  Log::flush();
  EXPECT_EQ(output.text(), "[info] InvokeCalled 3\n[warning] slow frame\n");
  Log::info("before");
  Log::error("broken");
  const std::string all = "[info] InvokeCalled 3\n[warning] slow frame\n[info] before\n[error] broken\n";
  EXPECT_EQ(output.text(), all) << "an error goes out at once, after what came before it";
  Log::flush();
  EXPECT_EQ(output.text(), all) << "nothing twice";
}
