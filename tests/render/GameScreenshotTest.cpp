// The game scene as a player sees it at 540x960, on a fresh save at fixed game times: the intro's
// first greeting and the first visit. What pixels can show: the ground fills the top of the frame
// (no empty sky), the wallet's coin is drawn, the player's red shirt differs from a customer's, the
// speech bubble wraps inside the frame.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/render/ProgramRun.h"

namespace render::testing {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb at(const Image& image, int x, int y) {
  const std::uint8_t* p = image.pixel(x, y);
  return Rgb{p[0], p[1], p[2]};
}

class GameScreenshot : public ::testing::Test {
 protected:
  Image shoot(double seconds) {
    const auto png = scratch_.path() / ("game-" + std::to_string(seconds) + ".png");
    last_ = runProgram("--scene GamePlay --save-dir " + (scratch_.path() / "save").string() +
                       " --reset-save --screenshot " + png.string() + " --at " + std::to_string(seconds));
    if (noWindowHere(last_)) return Image{};
    EXPECT_EQ(last_.exitCode, 0) << last_.output;
    return readPng(png);
  }
  ScratchAssets scratch_{"game"};
  ProgramResult last_;
};

// Sky is the camera's clear colour, a pale blue no ground, model or label has.
bool isSky(const Rgb& c) { return c.b > 200 && c.g > 180 && c.r < 190 && c.b > c.r + 40; }

TEST_F(GameScreenshot, TheIntroAndFirstVisitShowGroundNotSkyAndTheWalletsCoin) {
  for (const double seconds : {2.0, 6.0}) {
    SCOPED_TRACE(seconds);
    const Image image = shoot(seconds);
    if (noWindowHere(last_)) GTEST_SKIP() << "no OpenGL context can be made here: " << last_.output;
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    int sky = 0, samples = 0;
    for (int y = 0; y < image.height / 3; y += 8)
      for (int x = 0; x < image.width; x += 8, ++samples) sky += isSky(at(image, x, y));
    EXPECT_EQ(sky, 0) << "of " << samples << " samples in the top third";

    // The coin left in the money panel at the top centre: gold, red well above blue.
    int gold = 0;
    for (int y = 40; y < 80; y += 2)
      for (int x = 165; x < 215; x += 2) {
        const Rgb c = at(image, x, y);
        gold += c.r > 180 && c.g > 130 && c.b < 90;
      }
    EXPECT_GT(gold, 100) << "gold pixels of the coin";
  }
}

// The intro's last greeting, "Spend your cash to open new areas", is the longest: its bubble wraps
// and sits wholly inside the frame, its letters inside it, over the character near the middle.
TEST_F(GameScreenshot, TheIntrosLongestGreetingWrapsInsideTheFrame) {
  const Image image = shoot(7.5);
  if (noWindowHere(last_)) GTEST_SKIP() << "no OpenGL context can be made here: " << last_.output;
  ASSERT_EQ(image.width, 540);
  const auto isBubble = [](const Rgb& c) { return c.r > 240 && c.g > 240 && c.b > 225; };
  // The bubble's rows are those with a long unbroken run of its pale colour (the padding above and
  // below the words); nothing else on the site is that pale over so wide a stretch.
  int top = -1, bottom = -1, left = image.width, right = -1;
  for (int y = 0; y < image.height; ++y) {
    int runStart = 0, bestStart = 0, best = 0;
    for (int x = 0; x <= image.width; ++x) {
      if (x < image.width && isBubble(at(image, x, y))) continue;
      if (x - runStart > best) {
        best = x - runStart;
        bestStart = runStart;
      }
      runStart = x + 1;
    }
    if (best < 150) continue;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, bestStart);
    right = std::max(right, bestStart + best - 1);
  }
  ASSERT_GE(top, 0) << "a speech bubble is drawn";
  EXPECT_GT(left, 2) << "not cut at the left edge";
  EXPECT_LT(right, image.width - 3) << "not cut at the right edge";
  EXPECT_GT(bottom - top, 56) << "two lines of words: it wrapped";
  int letters = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const Rgb c = at(image, x, y);
      letters += c.r < 90 && c.g < 90 && c.b < 90;
    }
  EXPECT_GT(letters, 400) << "dark letters inside the bubble";
}

}  // namespace
}  // namespace render::testing
