// The screen interface as the windowed program draws it, read back from --screenshot PNGs: images
// where their rectangles are (the engine's screen has its origin at the bottom-left corner, the
// PNG at the top-left), later siblings on top, fills, the round sprite, label text, and the whole
// interface scaled with the window.
#include <algorithm>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "tests/render/ProgramRun.h"

namespace render::testing {
namespace {

// Widgets placed by their lower-left corners, in canvas units (pixels at 540 x 960).
constexpr const char* kInterfaceScene = R"({ "objects": [
  { "name": "Eye", "components": [ { "type": "Camera", "clearColor": "#000000" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Red", "components": [
        { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [40, 40], "sizeDelta": [120, 120] },
        { "type": "UiImage", "color": "#ff0000" } ] },
    { "name": "YellowOver", "components": [
        { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [100, 100], "sizeDelta": [120, 120] },
        { "type": "UiImage", "color": "#ffff00" } ] },
    { "name": "Bar", "components": [
        { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [40, 300], "sizeDelta": [400, 40] },
        { "type": "UiImage", "color": "#00ff00", "fillAmount": 0.5 } ] },
    { "name": "Pie", "components": [
        { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [300, 40], "sizeDelta": [160, 160] },
        { "type": "UiImage", "color": "#0000ff", "sprite": "circle", "fillMethod": "Radial360",
          "fillAmount": 0.25 } ] },
    { "name": "Label", "components": [
        { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [40, 500], "sizeDelta": [460, 80] },
        { "type": "UiText", "text": "WOOL 88", "fontSize": 60, "color": "#ffffff" } ] },
    { "name": "Rounded", "components": [
        { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [40, 720], "sizeDelta": [200, 120] },
        { "type": "UiImage", "color": "#ff00ff", "cornerRadius": 40 } ] },
    { "name": "Coin", "components": [
        { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "anchoredPosition": [300, 720], "sizeDelta": [120, 120] },
        { "type": "UiImage", "color": "#ffffff", "sprite": "icon/coin" } ] }
  ] }
] })";

// A speech bubble over a point near the frame's right edge: an eye at the origin looking along +Z
// sees (1.25, 0, 5) about 60 pixels from the right edge at 540 x 960.
constexpr const char* kBubbleScene = R"({ "objects": [
  { "name": "Eye", "components": [ { "type": "Camera", "clearColor": "#000000" } ] },
  { "name": "Speaker", "position": [1.25, 0, 5], "components": [
      { "type": "ScreenBubble", "text": "Spend your cash to open new areas", "fontSize": 28,
        "icon": "icon/coin", "color": "#000000", "background": "#ffffff", "outline": "#00000000" } ] }
] })";

// Plain ints rather than the PNG's bytes, so a failing check prints numbers: a std::uint8_t goes
// to a stream as a character. The defaulted comparison is exact, with no tolerance on any channel.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Found by argument-dependent lookup when an EXPECT_EQ fails, so it must stay in the same
// namespace as Rgb.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// These are compared exactly, so sample points must lie well inside a shape or well outside it; a
// blended edge pixel would match none of them.
constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kYellow{255, 255, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// Each test calls shoot() first, then SKIP_WITHOUT_WINDOW(), and only then at(), which reads the
// image_ and scale_ that shoot() left behind.
class InterfaceScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_.scene("Panels", kInterfaceScene);
    assets_.scene("Bubble", kBubbleScene);
  }
  // Runs the program on one scene and keeps its picture for at(). When no window can be made it
  // returns before image_ and scale_ are set, and last_ tells the skip macro why.
  Image shoot(int width, int height, const char* scene = "Panels") {
    const auto png = assets_.path() / "panels.png";
    std::ostringstream arguments;
    arguments << assets_.sceneArguments(scene) << " --window " << width << "x" << height << " --screenshot "
              << png.string();
    last_ = runProgram(arguments.str());
    if (noWindowHere(last_)) return Image{};
    // EXPECT and not ASSERT: a fatal assertion returns void, which a function returning an Image
    // cannot do.
    EXPECT_EQ(last_.exitCode, 0) << last_.output;
    image_ = readPng(png);
    // The scale comes from the height alone, so at() is right only for windows shaped 540:960. A
    // height of 480 gives 0.5.
    scale_ = static_cast<float>(height) / 960.0f;
    return image_;
  }
  // The pixel at canvas point (x, y), counted from the bottom-left corner.
  Rgb at(float x, float y) const {
    // In a 270 x 480 window, at(70, 70) reads column 35 and row 480 - 1 - 35 = 444.
    const int column = static_cast<int>(x * scale_);
    // The extra 1 puts y = 0 on the last row instead of one past it. For the same reason y must
    // stay below 960, where the row would become -1.
    const int row = image_.height - 1 - static_cast<int>(y * scale_);
    const std::uint8_t* p = image_.pixel(column, row);
    return Rgb{p[0], p[1], p[2]};
  }

  ScratchAssets assets_{"interface"};
  ProgramResult last_;
  Image image_;
  float scale_ = 1.0f;
};

// A macro because GTEST_SKIP and ASSERT_GT return from the function they stand in; inside a helper
// they would leave the helper and the test would run on. It expands to two statements, so it
// cannot be the body of an if without braces.
#define SKIP_WITHOUT_WINDOW()                                                                      \
  if (noWindowHere(last_)) GTEST_SKIP() << "no OpenGL context can be made here: " << last_.output; \
  ASSERT_GT(image_.width, 0) << last_.output

TEST_F(InterfaceScreenshot, ImagesShowTheirColourInTheirRectanglesAndLaterSiblingsCoverEarlierOnes) {
  shoot(540, 960);
  SKIP_WITHOUT_WINDOW();
  // Red spans 40 to 160 on both axes and yellow 100 to 220, so 70 is in red alone, 130 in both and
  // 200 in yellow alone.
  EXPECT_EQ(at(70, 70), kRed) << "the red panel near the bottom-left corner";
  EXPECT_EQ(at(130, 130), kYellow) << "where the later yellow panel overlaps it";
  EXPECT_EQ(at(200, 200), kYellow);
  EXPECT_EQ(at(30, 70), kBlack) << "left of the red panel";
  // If the picture were upside down, this point would fall 60 units from the bottom, inside the
  // red panel.
  EXPECT_EQ(at(70, 900), kBlack) << "nothing at the top: y counts up from the bottom";
}

TEST_F(InterfaceScreenshot, AHalfFilledBarShowsItsLeftHalf) {
  shoot(540, 960);
  SKIP_WITHOUT_WINDOW();
  // The bar runs from x = 40 to 440, so half of it ends at 240; the nearest samples stand five
  // units to either side. The height 320 is the middle of 300 to 340.
  for (float x : {45.0f, 140.0f, 235.0f}) EXPECT_EQ(at(x, 320), kGreen) << x;
  for (float x : {245.0f, 340.0f, 435.0f}) EXPECT_EQ(at(x, 320), kBlack) << x;
}

TEST_F(InterfaceScreenshot, ARoundImageWithAQuarterRadialFillShowsTheQuarterFromTwelveOClock) {
  shoot(540, 960);
  SKIP_WITHOUT_WINDOW();
  const float cx = 380, cy = 120;  // the pie's centre; radius 80
  // An offset of 35 both ways is about 49 from the centre, well within the radius.
  EXPECT_EQ(at(cx + 35, cy + 35), kBlue) << "upper right: from 12 to 3 o'clock";
  EXPECT_EQ(at(cx - 35, cy + 35), kBlack) << "upper left: the last quarter of the turn";
  EXPECT_EQ(at(cx + 35, cy - 35), kBlack) << "lower right";
  // This lies about 102 from the centre but in the filled quarter, so only the round sprite can
  // leave it black.
  EXPECT_EQ(at(cx + 72, cy + 72), kBlack) << "inside the square, outside the disc";
}

TEST_F(InterfaceScreenshot, ALabelDrawsLettersInsideItsRectangleOnly) {
  shoot(540, 960);
  SKIP_WITHOUT_WINDOW();
  int white = 0, dark = 0, strayWhite = 0;
  // Visits the label's whole rectangle, 460 x 80 = 36800 points at one pixel per canvas unit.
  for (int y = 500; y < 580; ++y)
    for (int x = 40; x < 500; ++x) {
      const Rgb c = at(static_cast<float>(x), static_cast<float>(y));
      // Grey edge pixels of the letters may fall into neither count: white needs more than 200 in
      // each channel, dark needs exact black.
      white += c.r > 200 && c.g > 200 && c.b > 200;
      dark += c == kBlack;
    }
  // The strip lies between the label's top at 580 and the next widgets at 720, across the full
  // width, so even a faint trace of red there counts as stray.
  for (int y = 600; y < 700; ++y)
    for (int x = 0; x < 540; ++x) strayWhite += at(static_cast<float>(x), static_cast<float>(y)).r > 0;
  EXPECT_GT(white, 1000) << "letter strokes of 60-pixel text";
  EXPECT_GT(dark, 20000) << "the background between and around the letters";
  EXPECT_EQ(strayWhite, 0) << "nothing above the label";
  // Centred: as much of the text left of the rectangle's middle as right of it.
  int left = 0, right = 0;
  for (int y = 500; y < 580; ++y)
    for (int x = 40; x < 500; ++x)
      (x < 270 ? left : right) += at(static_cast<float>(x), static_cast<float>(y)).r > 200;
  // The allowed difference is a quarter of the total: of 2000 white pixels, 1250 against 750 still
  // passes.
  EXPECT_NEAR(left, right, (left + right) * 0.25) << left << " left of the middle, " << right << " right";
}

TEST_F(InterfaceScreenshot, APanelWithACornerRadiusHasRoundCornersAndAPictureSpriteDrawsItsPicture) {
  shoot(540, 960);
  SKIP_WITHOUT_WINDOW();
  const Rgb kMagenta{255, 0, 255};
  // The panel spans 40 to 240 by 720 to 840, and its middle is (140, 780).
  EXPECT_EQ(at(140, 780), kMagenta);
  EXPECT_EQ(at(42, 780), kMagenta) << "the left edge's middle is straight";
  EXPECT_EQ(at(140, 838), kMagenta) << "and so is the top edge's";
  // The corner's circle has its centre 40 units in from both edges, at (80, 760) for the first
  // point. That point is about 54 away, beyond the radius of 40. Only the first pair needs its
  // type spelled out; the list's element type is deduced from it.
  for (const auto& [x, y] : {std::pair{42.0f, 722.0f}, {238.0f, 722.0f}, {42.0f, 838.0f}, {238.0f, 838.0f}})
    EXPECT_EQ(at(x, y), kBlack) << "corner " << x << "," << y << " is cut round";

  // The coin: a gold disc with a darker ring, nothing in the corners of its square.
  const Rgb centre = at(360, 780), ring = at(360, 780 + 22);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(centre, (Rgb{255, 201, 60})) << "the palette's gold";
  EXPECT_LT(ring.g, centre.g) << "a darker gold ring round the middle";
  EXPECT_EQ(at(303, 723), kBlack);
}

TEST_F(InterfaceScreenshot, ABubbleNearTheEdgeStaysWhollyInsideTheFrameWithItsWordsWrapped) {
  shoot(540, 960, "Bubble");
  SKIP_WITHOUT_WINDOW();
  // The bubble's white rows: where they begin and end, and the black letters among them.
  int top = -1, bottom = -1, left = 540, right = -1, letters = 0;
  for (int y = 0; y < 960; ++y) {
    int white = 0;
    for (int x = 0; x < 540; ++x) {
      const Rgb c = at(static_cast<float>(x), static_cast<float>(y));
      // Letters and blended edges are passed over, so left and right are set by nearly pure white
      // alone.
      if (c.r < 250 || c.g < 250 || c.b < 250) continue;
      ++white;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    // Rows with fewer than 100 white pixels do not move top or bottom, though their pixels have
    // already widened left and right.
    if (white < 100) continue;
    // Rows are visited from the bottom up, so the first wide one is the bottom and the last one
    // seen is the top.
    if (bottom < 0) bottom = y;
    top = y;
  }
  ASSERT_GE(top, 0) << "a white bubble is drawn";
  for (int y = bottom; y <= top; ++y)
    for (int x = left; x <= right; ++x) letters += at(static_cast<float>(x), static_cast<float>(y)) == kBlack;
  EXPECT_GT(left, 4) << "inside the left edge";
  EXPECT_LT(right, 535) << "inside the right edge, though its speaker is near it";
  EXPECT_GT(top - bottom, 2 * 28) << "two lines of 28-pixel text and more: the words wrapped";
  EXPECT_GT(letters, 300) << "black letters inside the bubble";
  EXPECT_GT(bottom, 480) << "above its speaker, who stands at the frame's middle height";
}

TEST_F(InterfaceScreenshot, TheInterfaceScalesWithASmallerWindow) {
  // Half the canvas size in both directions. The points below stay in canvas units, and at()
  // halves them: (140, 320) reads column 70.
  shoot(270, 480);
  SKIP_WITHOUT_WINDOW();
  ASSERT_EQ(image_.width, 270);
  EXPECT_EQ(at(70, 70), kRed);
  EXPECT_EQ(at(200, 200), kYellow);
  EXPECT_EQ(at(140, 320), kGreen);
  EXPECT_EQ(at(340, 320), kBlack);
  EXPECT_EQ(at(30, 70), kBlack);
}

}  // namespace
}  // namespace render::testing
