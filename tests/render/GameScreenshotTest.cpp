// The game scene as a player sees it at 540x960, on a fresh save at fixed game times: the intro's
// first greeting and the first visit. What pixels can show: the ground fills the top of the frame
// (no empty sky), the wallet's coin is drawn, the player's red shirt differs from a customer's.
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

}  // namespace
}  // namespace render::testing
