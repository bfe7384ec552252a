// Frames the windowed program draws, read back from its --screenshot PNGs and checked where known
// objects stand. Where they appear is worked out with the engine's own camera, so the drawing and the
// engine's picture of the screen must agree.
#include <cmath>
#include <regex>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "tests/render/ProgramRun.h"

namespace render::testing {
namespace {

using ::testing::HasSubstr;

// Both the program's --window argument and TestEye's projection use this size. If they differed,
// the points worked out for the camera would miss the objects in the picture.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

// Straight-down white sun and no ambient: a face looking up shows exactly its colour, a face
// looking sideways is black. The floor is pure blue and the sky black.
constexpr const char* kTestScene = R"({ "objects": [
  { "name": "Eye", "position": [0, 10, -6], "rotation": [60, 0, 0],
    "components": [ { "type": "Camera", "fieldOfView": 50, "clearColor": "#000000" } ] },
  { "name": "Sun", "rotation": [90, 0, 0],
    "components": [ { "type": "DirectionalLight", "color": "#ffffff", "intensity": 1, "ambient": [0, 0, 0] } ] },
  { "name": "Floor", "scale": [12, 1, 12],
    "components": [ { "type": "MeshLook", "shape": "Plane", "color": "#0000ff" } ] },
  { "name": "RedBox", "position": [0, 0.5, 0],
    "components": [ { "type": "MeshLook", "shape": "Box", "color": "#ff0000", "size": [1.5, 1, 1.5] } ] },
  { "name": "GreenBall", "position": [-2.5, 0.5, 0],
    "components": [ { "type": "MeshLook", "shape": "Sphere", "color": "#00ff00" } ] },
  { "name": "Floater", "position": [2.5, 2.5, 0],
    "components": [ { "type": "MeshLook", "shape": "Sphere", "color": "#ffffff", "size": [0.6, 0.6, 0.6],
                      "castsBlobShadow": true } ] },
  { "name": "Blinking", "position": [2.5, 0, -2.5],
    "components": [ { "type": "Blinker", "target": "Blinking/Lamp", "interval": 0.5 } ],
    "children": [ { "name": "Lamp", "position": [0, 0.5, 0],
                    "components": [ { "type": "MeshLook", "shape": "Box", "color": "#ffff00" } ] } ] },
  { "name": "Sign", "position": [0, 1.6, 3],
    "components": [ { "type": "WorldLabel", "text": "WOOL 88", "size": 0.9, "color": "#ffffff" } ] }
] })";

struct Rgb {
  int r, g, b;
};

// Takes picture coordinates with y counted down from the top, so nothing is flipped here. The
// fraction is cut off, and the point must lie inside the image.
Rgb at(const Image& image, engine::Vec2 pixel) {
  const std::uint8_t* p = image.pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  return Rgb{p[0], p[1], p[2]};
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// Where the test scene's camera shows world points.
class TestEye {
 public:
  // Repeats the position, rotation and field of view of the Eye in kTestScene. A change to one
  // needs the same change to the other, or each sample lands in the wrong place.
  TestEye() {
    engine::GameObject& object = world_.createObject("Eye");
    object.transform().setPosition({0, 10, -6});
    object.transform().setEulerAngles({60, 0, 0});
    camera_ = object.addComponent<engine::Camera>();
    camera_->fieldOfView = 50;
  }
  engine::Vec2 pixel(engine::Vec3 world) const {
    return engine::Vec2(camera_->worldToScreenPoint(world, {kWidth, kHeight}));
  }
  // The camera is tilted by 60 degrees, so its up differs from the world's; the label test
  // measures text height along it.
  engine::Vec3 up() const { return camera_->transform().up(); }

 private:
  engine::World world_;
  engine::Camera* camera_ = nullptr;
};

// shoot() runs the program and leaves the result in last_, which the skip macro reads; eye_ then
// turns scene points into pixels of the returned image.
class ScreenshotTest : public ::testing::Test {
 protected:
  // The test scene's frame at `seconds` of game time.
  Image shoot(double seconds, const std::string& extra = "") {
    // Two shots at the same time share one file name, and the later run overwrites the earlier
    // PNG. The images already returned are unaffected, since readPng() has copied their pixels.
    const auto png = assets_.path() / ("frame-" + std::to_string(seconds) + ".png");
    std::ostringstream arguments;
    arguments << assets_.sceneArguments("Probe") << " --window " << kWidth << "x" << kHeight
              << " --screenshot " << png.string() << " --at " << seconds << " " << extra;
    last_ = runProgram(arguments.str());
    // Returns without a failure, so that the test itself can skip.
    if (noWindowHere(last_)) return Image{};
    EXPECT_EQ(last_.exitCode, 0) << last_.output;
    return readPng(png);
  }
  void SetUp() override { assets_.scene("Probe", kTestScene); }

  ScratchAssets assets_{"screenshot"};
  ProgramResult last_;
  TestEye eye_;
};

// Expects a local variable called image. Tests that name theirs otherwise open a small block with
// a reference of that name; the skip or failure inside it still leaves the whole test.
#define SKIP_WITHOUT_WINDOW()                                                                      \
  if (noWindowHere(last_)) GTEST_SKIP() << "no OpenGL context can be made here: " << last_.output; \
  ASSERT_EQ(image.width, kWidth) << last_.output;                                                  \
  ASSERT_EQ(image.height, kHeight)

TEST_F(ScreenshotTest, LitObjectsShowTheirColoursWhereTheCameraSeesThem) {
  const Image image = shoot(0.25);
  SKIP_WITHOUT_WINDOW();
  // The five meshes are the floor, the red box, the green ball, the floater and the blinking lamp,
  // which is still on at this time; the label is the sign.
  EXPECT_THAT(last_.output, HasSubstr("(360x640) at 0.25 s of game time: 5 meshes, 1 labels"));

  // The box is 1 high with its centre at y = 0.5, so its top lies at y = 1.
  const Rgb boxTop = at(image, eye_.pixel({0, 1, 0}));
  EXPECT_GE(boxTop.r, 250) << boxTop << ": the red box's top faces the sun";
  EXPECT_LE(boxTop.g + boxTop.b, 6) << boxTop;

  // The ball left of the box: left on screen is the scene's -X side.
  const Rgb ball = at(image, eye_.pixel({-2.5f, 0.5f, 0}));
  // The visible point faces the camera and not the sun. The direction from the ball to the eye is
  // (2.5, 9.5, -6), whose upward share is about 0.83, so full green drops to about 210.
  EXPECT_GT(ball.g, 150) << ball;
  EXPECT_LT(ball.r + ball.b, 20) << ball;

  const Rgb floor = at(image, eye_.pixel({-2.5f, 0, -3}));
  EXPECT_GE(floor.b, 250) << floor;
  EXPECT_LE(floor.r + floor.g, 4) << floor;

  const Rgb sky = at(image, {kWidth / 2.0f, 2});
  EXPECT_LE(sky.r + sky.g + sky.b, 4) << sky << ": the camera's clear colour beyond the floor's far edge";
}

// The sun's shadow (strength 0.6 by default: 40 % of the sunlight stays) and the blob beneath.
TEST_F(ScreenshotTest, AFloatingObjectCastsASoftShadowOnTheGroundBelowIt) {
  const Image image = shoot(0.25);
  SKIP_WITHOUT_WINDOW();
  // Straight below the floater, which hangs at (2.5, 2.5, 0) with a radius of 0.3.
  const Rgb underneath = at(image, eye_.pixel({2.5f, 0, 0}));
  // The remaining 40 % of full blue would be 102, and the blob darkens it further; the two limits
  // leave room on both sides.
  EXPECT_LT(underneath.b, 200) << underneath << ": darker than the bare floor";
  EXPECT_GT(underneath.b, 50) << underneath << ": a soft shadow, not a hole";
  EXPECT_LE(underneath.r + underneath.g, 4) << underneath;
  const Rgb beside = at(image, eye_.pixel({2.5f, 0, 1.5f}));
  EXPECT_GE(beside.b, 250) << beside << ": the shadow is a small disc";
}

TEST_F(ScreenshotTest, ALabelDrawsLettersWithTheFloorShowingBetweenThem) {
  const Image image = shoot(0.25);
  SKIP_WITHOUT_WINDOW();
  const engine::Vec3 centre(0, 1.6f, 3);
  const engine::Vec2 middle = eye_.pixel(centre);
  // The sign's size is 0.9, so 0.45 either way along the camera's up gives the height of its line
  // in pixels. Measuring along the world's up would come out shorter because of the tilt.
  const float lineHeight =
      std::abs(eye_.pixel(centre - eye_.up() * 0.45f).y - eye_.pixel(centre + eye_.up() * 0.45f).y);
  int white = 0, floor = 0;
  // Searches a box one line high and five line heights wide around the label's middle.
  for (int y = static_cast<int>(middle.y - lineHeight * 0.5f); y <= middle.y + lineHeight * 0.5f; ++y) {
    for (int x = static_cast<int>(middle.x - lineHeight * 2.5f); x <= middle.x + lineHeight * 2.5f; ++x) {
      const Rgb c = at(image, engine::Vec2(x, y));
      if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
      // Pixels where a letter's edge blends into the floor can miss both counts, being neither
      // near white nor nearly pure blue.
      if (c.b > 200 && c.r < 50 && c.g < 50) ++floor;
    }
  }
  EXPECT_GT(white, 60) << "letter pixels around " << middle.x << "," << middle.y;
  EXPECT_GT(floor, 60) << "the floor between and around the letters";
  // Subtracting moves up, since rows count down from the top.
  const Rgb above = at(image, middle - engine::Vec2(0, lineHeight * 1.5f));
  EXPECT_FALSE(above.r > 200 && above.g > 200) << above << ": nothing white a line above the label";
}

TEST_F(ScreenshotTest, TheFrameIsTheOneAtTheAskedGameTime) {
  // The lamp is a box around (2.5, 0.5, -2.5), so its top is half a unit higher.
  const engine::Vec3 lampTop(2.5f, 1, -2.5f);
  const Image before = shoot(0.25);
  {
    const Image& image = before;
    SKIP_WITHOUT_WINDOW();
  }
  // With an interval of 0.5, this time falls after the first switch at 0.5 s and before the next
  // at 1 s.
  const Image after = shoot(0.75);
  // No skip is needed from here on: the first shot has shown that a window can be made, so an
  // image of the wrong width is a failure.
  ASSERT_EQ(after.width, kWidth) << last_.output;
  const Rgb lit = at(before, eye_.pixel(lampTop));
  EXPECT_GT(lit.r, 240) << lit << ": the yellow lamp is on before its first blink at 0.5 s";
  EXPECT_GT(lit.g, 240) << lit;
  const Rgb off = at(after, eye_.pixel(lampTop));
  EXPECT_LE(off.r + off.g, 4) << off << ": switched off at 0.75 s, only the floor shows";

  // The same game time gives the same frame.
  const Image again = shoot(0.75);
  // Compares every byte, alpha included, with no tolerance.
  EXPECT_EQ(again.rgba, after.rgba);
}

// Pixels where the red box's top meets the blue floor: a blend of the two only where edges are
// antialiased (labels blend white, shadows darken blue, neither makes purple).
int purplePixels(const Image& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      // An even blend of the two is about (128, 0, 128) and counts. Pure red has no blue, pure
      // blue has no red, and white has too much green.
      if (p[0] > 40 && p[2] > 40 && p[1] < 20) ++count;
    }
  return count;
}

TEST_F(ScreenshotTest, MsaaFlagSwitchesEdgeAntialiasing) {
  const Image smooth = shoot(0.25, "--msaa 4");
  {
    const Image& image = smooth;
    SKIP_WITHOUT_WINDOW();
  }
  // The same scene and time as before, so the flag is the only difference between the two
  // pictures.
  const Image hard = shoot(0.25, "--msaa 0");
  ASSERT_EQ(hard.width, kWidth) << last_.output;
  EXPECT_GT(purplePixels(smooth), 20) << "blended pixels along the box's edges";
  EXPECT_EQ(purplePixels(hard), 0) << "every pixel is the box or the floor";
}

// Draw-call count of a screenshot run, read from the program's report line.
int drawCalls(const ProgramResult& result, int& meshes) {
  std::smatch match;
  static const std::regex report(R"(: (\d+) meshes, \d+ labels, (\d+) draw calls)");
  if (!std::regex_search(result.output, match, report)) return -1;
  meshes = std::stoi(match[1].str());
  return std::stoi(match[2].str());
}

// Builds rows x rows equal boxes on a grid centred on x. With 20 rows, box 45 gets x = 45 % 20 -
// 10 = -5 and z = 45 / 20 = 2.
std::string boxesScene(int rows) {
  std::ostringstream json;
  json << R"({ "objects": [ { "name": "Eye", "position": [0, 30, -30], "rotation": [45, 0, 0],
                              "components": [ { "type": "Camera" } ] })";
  // Each box brings its own leading comma, which works because the Eye is already in the list.
  for (int i = 0; i < rows * rows; ++i)
    json << R"(, { "name": "Box)" << i << R"(", "position": [)" << (i % rows) - rows / 2 << ", 0.5, "
         << (i / rows)
         << R"(], "components": [ { "type": "MeshLook", "shape": "Box", "castsBlobShadow": true } ] })";
  json << "] }";
  return json.str();
}

TEST_F(ScreenshotTest, DrawCallsDoNotGrowWithTheNumberOfEqualObjects) {
  assets_.scene("One", boxesScene(1));
  assets_.scene("Many", boxesScene(20));
  // Both runs write to this one file. The picture is not read back; only the report in the output
  // matters here.
  const auto png = (assets_.path() / "boxes.png").string();
  const ProgramResult one =
      runProgram(assets_.sceneArguments("One") + " --window 90x160 --screenshot " + png);
  if (noWindowHere(one)) GTEST_SKIP() << "no OpenGL context can be made here: " << one.output;
  const ProgramResult many =
      runProgram(assets_.sceneArguments("Many") + " --window 90x160 --screenshot " + png);
  int oneMeshes = 0, manyMeshes = 0;
  const int oneCalls = drawCalls(one, oneMeshes);
  const int manyCalls = drawCalls(many, manyMeshes);
  ASSERT_GT(oneCalls, 0) << one.output;
  EXPECT_EQ(oneMeshes, 1);
  EXPECT_EQ(manyMeshes, 400) << many.output;
  // Drawing each box by itself would raise the count with the 400 boxes, so equality with the
  // single box shows that they share their draws.
  EXPECT_EQ(manyCalls, oneCalls) << "boxes and their shadows: one instanced draw each";
}

// No skip for a missing window: each run must end with exit code 2, while noWindowHere() looks for
// code 1.
TEST(WindowFlags, BadWindowAndScreenshotFlagsGiveOneLineAndExitCodeTwo) {
  for (const char* arguments :
       {"--window 0x5", "--window abc", "--window 540", "--window 99999x10", "--at 2",
        "--screenshot shot.png --headless", "--screenshot shot.png --at -1", "--msaa 3", "--msaa many"}) {
    // Adds the flags being tried to each failure message inside the loop.
    SCOPED_TRACE(arguments);
    const ProgramResult result = runProgram(arguments);
    EXPECT_EQ(result.exitCode, 2);
    // Counts line ends over standard output and standard error together, so a second message on
    // either one fails.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
  }
  EXPECT_THAT(runProgram("--window 5x").output, HasSubstr("expected WIDTHxHEIGHT such as 540x960"));
}

TEST(WindowFlags, AScreenshotWithoutWindowSizeIsPortraitAtTheDefaultSize) {
  ScratchAssets assets("default-size");
  // Even a scene without objects, and so without a camera, must give a full-size picture.
  assets.scene("Empty", R"({ "objects": [] })");
  const auto png = assets.path() / "empty.png";
  const ProgramResult result = runProgram(assets.sceneArguments("Empty") + " --screenshot " + png.string());
  if (noWindowHere(result)) GTEST_SKIP() << "no OpenGL context can be made here: " << result.output;
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const Image image = readPng(png);
  EXPECT_EQ(image.width, 540);
  EXPECT_EQ(image.height, 960);
}

TEST(WindowedRun, PlaysOnRealFrameTimesUntilTheGivenGameTime) {
  // Used only as a place for the save. The run names no assets folder of its own, since it plays a
  // scene the program already has.
  ScratchAssets save("play");
  const ProgramResult result =
      runProgram("--scene Sample --seconds 0.5 --save-dir " + (save.path() / "save").string());
  if (noWindowHere(result)) GTEST_SKIP() << "no OpenGL context can be made here: " << result.output;
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::smatch match;
  // The first group is the number of frames, the second the game time reached.
  static const std::regex report(R"((\d+) frames \(([0-9.]+) s of game time\) in scene 'Sample')");
  ASSERT_TRUE(std::regex_search(result.output, match, report)) << result.output;
  // One frame adds at most a third of a second, so half a second cannot be reached in fewer than
  // two.
  EXPECT_GE(std::stoi(match[1].str()), 2);
  const double gameTime = std::stod(match[2].str());
  EXPECT_GE(gameTime, 0.5);
  // The last frame may begin just before 0.5 s and add up to 1/3 s, so the time stays below about
  // 0.843; the 0.01 covers rounding in the printed number.
  EXPECT_LT(gameTime, 0.5 + 1.0 / 3 + 0.01) << "the last frame's time is clamped";
}

}  // namespace
}  // namespace render::testing
