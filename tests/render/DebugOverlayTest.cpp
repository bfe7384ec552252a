/*
 * Feeds the frame-time overlay hand-made frame durations and checks the numbers and text it gives
 * back. Frames go in as seconds and come out as milliseconds, averaged over a window of recent
 * frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "render/DebugOverlay.h"
#include "render/SceneRenderer.h"

namespace render::testing {
namespace {

using ::testing::HasSubstr;

TEST(DebugOverlay, AveragesTheRecentFramesAndForgetsOldOnes) {
  DebugOverlay overlay;
  EXPECT_FALSE(overlay.visible()) << "off until F3";
  overlay.toggle();
  EXPECT_TRUE(overlay.visible());
  EXPECT_EQ(overlay.averageMilliseconds(), 0.0);

  for (int i = 0; i < 10; ++i) overlay.recordFrame(0.020);
  overlay.recordFrame(0.050);
  EXPECT_NEAR(overlay.averageMilliseconds(), (10 * 20.0 + 50.0) / 11, 1e-9);
  EXPECT_NEAR(overlay.slowestMilliseconds(), 50.0, 1e-9);

  // kWindow frames of 10 ms push out all eleven earlier ones, the 50 ms peak included. At 10 ms a
  // frame the text below reads 1 / 0.010 = 100 fps.
  for (std::size_t i = 0; i < DebugOverlay::kWindow; ++i) overlay.recordFrame(0.010);
  EXPECT_NEAR(overlay.averageMilliseconds(), 10.0, 1e-9);
  EXPECT_NEAR(overlay.slowestMilliseconds(), 10.0, 1e-9) << "the slow frame has left the window";
  FrameStats stats;
  stats.drawCalls = 5;
  stats.meshes = 2000;
  stats.labels = 50;
  EXPECT_THAT(overlay.text(stats), HasSubstr("10.0 ms (100 fps), slowest 10.0 ms"));
  EXPECT_THAT(overlay.text(stats), HasSubstr("5 draw calls, 2000 meshes, 50 labels"));
}

}  // namespace
}  // namespace render::testing
