#include "engine/core/Log.h"

#include <gtest/gtest.h>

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
  Log::setEnabled(true);
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.count(LogLevel::Error), 1);
  EXPECT_FALSE(capture.contains("silenced"));
}
