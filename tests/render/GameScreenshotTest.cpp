// The game scene as a player sees it at 540x960 at fixed game times: on a fresh save the intro's
// first greeting and the first visit, and the whole site bought with its staff and customers. What
// pixels can show: the ground fills the top of the frame (no empty sky), the wallet's coin is drawn,
// the speech bubble wraps inside the frame, and the player, the customers, the workers and the
// cashier each wear their own colours.
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "tests/game/support/FullSiteSave.h"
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
  // The frame at `seconds` on a fresh save, or on the saved game in the save folder.
  Image shoot(double seconds, bool freshSave = true) {
    const auto png = scratch_.path() / ("game-" + std::to_string(seconds) + ".png");
    last_ =
        runProgram("--scene GamePlay --save-dir " + saveDir().string() + (freshSave ? " --reset-save" : "") +
                   " --screenshot " + png.string() + " --at " + std::to_string(seconds));
    if (noWindowHere(last_)) return Image{};
    EXPECT_EQ(last_.exitCode, 0) << last_.output;
    return readPng(png);
  }
  std::filesystem::path saveDir() const { return scratch_.path() / "save"; }
  // A saved game with every room, sub-room and shelf bought and all the staff hired.
  void writeFullSite() {
    engine::SceneLoader loader{std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)};
    std::string error;
    {
      const std::shared_ptr<engine::PreferenceStore> save = engine::SqlitePreferenceStore::open(saveDir());
      ASSERT_TRUE(Generic::test::writeFullSiteSave(loader, *save, error)) << error;
      save->save();
    }
    engine::PreferenceStore::setCurrent(nullptr);
  }
  ScratchAssets scratch_{"game"};
  ProgramResult last_;
};

// Hues of the people's clothes in sun and shade: the player's red shirt, the cashiers' purple, the
// workers' orange vests.
bool isPlayerRed(const Rgb& c) { return c.r > 120 && c.g < c.r * 0.45 && c.b < c.r * 0.4; }
bool isCashierPurple(const Rgb& c) { return c.b > 90 && c.b > c.r + 20 && c.r > c.g + 20; }
bool isWorkerOrange(const Rgb& c) {
  return c.r > 170 && c.g > c.r * 0.5 && c.g < c.r * 0.72 && c.b < c.r * 0.3;
}

// Sky is the camera's clear colour (#9fd3ef), drawn unlit: no ground, model or label has it.
bool isSky(const Rgb& c) {
  return std::abs(c.r - 0x9f) <= 12 && std::abs(c.g - 0xd3) <= 12 && std::abs(c.b - 0xef) <= 12;
}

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

// The whole site bought, with its workers, cashier and customers: still no sky, the player in red
// where the camera follows them, the cashier in purple and the workers in orange vests.
TEST_F(GameScreenshot, TheFullSiteShowsThePlayerAndTheStaffInTheirOwnColours) {
  writeFullSite();
  const Image image = shoot(40.0, false);
  if (noWindowHere(last_)) GTEST_SKIP() << "no OpenGL context can be made here: " << last_.output;
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  int sky = 0, playerRed = 0, purple = 0, orange = 0;
  for (int y = 0; y < image.height; y += 2)
    for (int x = 0; x < image.width; x += 2) {
      const Rgb c = at(image, x, y);
      if (y < image.height / 3) sky += isSky(c);
      // The camera keeps the player a little below the middle of the frame.
      if (x > 200 && x < 340 && y > 520 && y < 680) playerRed += isPlayerRed(c);
      purple += isCashierPurple(c);
      orange += isWorkerOrange(c);
    }
  EXPECT_EQ(sky, 0) << "sky in the top third";
  EXPECT_GT(playerRed, 30) << "the player's shirt";
  EXPECT_GT(purple, 20) << "the cashier's clothes";
  EXPECT_GT(orange, 40) << "workers' vests";
}

}  // namespace
}  // namespace render::testing
