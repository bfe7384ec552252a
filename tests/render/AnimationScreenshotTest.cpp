// Animated parts as the windowed program draws them: the animator poses a named child and the
// renderer, reading the scene's transforms, shows it there, once. A box's lid stands thrown open in
// its controller's entry state; the test finds where the engine itself puts it and checks the
// frame shows the lid there, and neither at rest nor posed twice over.
#include <sstream>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "tests/render/ProgramRun.h"

namespace render::testing {
namespace {

using engine::Vec3;

// The window the program opens and the projection in colourAt both use this size; if the two
// differed, points would be looked up at the wrong pixels.
constexpr int kWidth = 360;
constexpr int kHeight = 640;
// These two repeat the Lid and Plate positions in kBoxScene and must change with them. Their sum,
// (0, 2, -1), is where the plate sits when the lid is unposed.
constexpr Vec3 kHinge{0, 2, 0};
constexpr Vec3 kPlateFromHinge{0, 0, -1};

// The sun adds nothing and the ambient light is full white, so the red plate and blue floor need
// no allowance for shading when the pixels are checked.
constexpr const char* kBoxScene = R"({ "objects": [
  { "name": "Eye", "position": [0, 10, -6], "rotation": [60, 0, 0],
    "components": [ { "type": "Camera", "fieldOfView": 50, "clearColor": "#000000" } ] },
  { "name": "Sun", "rotation": [90, 0, 0],
    "components": [ { "type": "DirectionalLight", "color": "#ffffff", "intensity": 0, "ambient": [1, 1, 1] } ] },
  { "name": "Floor", "scale": [12, 1, 12],
    "components": [ { "type": "MeshLook", "shape": "Plane", "color": "#0000ff" } ] },
  { "name": "Box", "components": [ { "type": "Animator", "controller": "Box" } ], "children": [
    { "name": "Lid", "position": [0, 2, 0], "children": [
      { "name": "Plate", "position": [0, 0, -1],
        "components": [ { "type": "MeshLook", "shape": "Sphere", "color": "#ff0000", "size": [0.8, 0.8, 0.8] } ] }
    ] }
  ] }
] })";

// The same box, posed by the engine.
struct PosedBox {
  // The parts carry the names used in the scene, since the pose is looked up by child name. Six
  // steps of 1/60 s bring this world to 0.1 s, the moment the program's screenshot is taken with
  // --at 0.1.
  PosedBox() {
    engine::GameObject& box = world.createObject("Box");
    engine::GameObject& lid = world.createObject("Lid", &box.transform());
    lid.transform().setLocalPosition(kHinge);
    plate = &world.createObject("Plate", &lid.transform()).transform();
    plate->setLocalPosition(kPlateFromHinge);
    animator = box.addComponent<engine::Animator>();
    animator->setController("Box");
    for (int i = 0; i < 6; ++i) world.step(1.0 / 60);
  }
  engine::World world;
  engine::Transform* plate = nullptr;
  engine::Animator* animator = nullptr;
};

struct Rgb {
  int r, g, b;
};

// Lets a failed expectation print the pixel it read, such as (255,0,0).
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

TEST(AnimationScreenshot, APosedPartIsDrawnWhereTheAnimatorPutItAndNowhereElse) {
  ScratchAssets assets("animation");
  assets.scene("Box", kBoxScene);
  const auto png = assets.path() / "box.png";
  std::ostringstream arguments;
  arguments << assets.sceneArguments("Box") << " --window " << kWidth << "x" << kHeight << " --screenshot "
            << png.string() << " --at 0.1";
  const ProgramResult result = runProgram(arguments.str());
  // This has to come before the exit code check, so that a machine without OpenGL skips the test
  // instead of failing it.
  if (noWindowHere(result)) GTEST_SKIP() << "no OpenGL context can be made here: " << result.output;
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const Image image = readPng(png);
  ASSERT_EQ(image.width, kWidth);

  const PosedBox box;
  const engine::PartPose* pose = box.animator->pose("Lid");
  ASSERT_NE(pose, nullptr) << "the open box poses its lid";
  const Vec3 posed = box.plate->position();
  const Vec3 atRest = kHinge + kPlateFromHinge;
  // The hinge stays put and only the plate's offset from it is turned a second time.
  const Vec3 posedTwice = kHinge + pose->rotation * pose->rotation * kPlateFromHinge;
  // These guard the test itself: the three points must lie well apart or the colour checks could
  // not tell them apart. The offset has length 1, so for a pure turn about the hinge a distance
  // above 1 means more than 60 degrees.
  ASSERT_GT(glm::distance(posed, atRest), 1.0f);
  ASSERT_GT(glm::distance(posed, posedTwice), 1.0f);

  // This camera must keep the position, rotation and field of view of the scene's Eye, because it
  // turns world points into pixels of the program's picture.
  engine::World eyeWorld;
  engine::GameObject& eye = eyeWorld.createObject("Eye");
  eye.transform().setPosition({0, 10, -6});
  eye.transform().setEulerAngles({60, 0, 0});
  auto* camera = eye.addComponent<engine::Camera>();
  camera->fieldOfView = 50;
  const auto colourAt = [&](Vec3 point) {
    const Vec3 p = camera->worldToScreenPoint(point, {kWidth, kHeight});
    const std::uint8_t* c = image.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return Rgb{c[0], c[1], c[2]};
  };
  // The plate's #ff0000 passes, while the #0000ff floor and the black background both fail on the
  // red channel alone.
  const auto red = [](Rgb c) { return c.r > 200 && c.g < 40 && c.b < 40; };
  EXPECT_TRUE(red(colourAt(posed))) << colourAt(posed) << ": the lid where the animator swung it";
  EXPECT_FALSE(red(colourAt(atRest))) << colourAt(atRest) << ": not left at rest";
  EXPECT_FALSE(red(colourAt(posedTwice))) << colourAt(posedTwice) << ": the pose is not applied twice";
}

}  // namespace
}  // namespace render::testing
