// Model looks as the window draws them: where the engine's camera says a model stands, its shape
// covers the pixels and its materials (or the look's own colours) show; the sun's shadow falls on
// the far side; equal models share their draws.
#include <regex>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "tests/render/ProgramRun.h"

namespace render::testing {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

// Two people on a blue floor, seen from the front (the camera looks along -Z at their faces),
// under a sun shining from behind the camera's right towards the back left.
std::string peopleScene(int extraPeople) {
  std::ostringstream json;
  json << R"({ "objects": [
  { "name": "Eye", "position": [0, 2.5, 7], "rotation": [12, 180, 0],
    "components": [ { "type": "Camera", "fieldOfView": 40, "clearColor": "#000000" } ] },
  { "name": "Sun", "rotation": [50, 200, 0],
    "components": [ { "type": "DirectionalLight", "color": "#ffffff", "intensity": 0.8, "ambient": [0.4, 0.4, 0.4],
                      "groundAmbient": [0.4, 0.4, 0.4], "shadowStrength": 0.8 } ] },
  { "name": "Floor", "scale": [30, 1, 30],
    "components": [ { "type": "MeshLook", "shape": "Plane", "color": "#0000ff" } ] },
  { "name": "Plain", "position": [-1, 0, 0],
    "components": [ { "type": "ModelLook", "model": "Customer.glb" } ] },
  { "name": "Dressed", "position": [1, 0, 0],
    "components": [ { "type": "ModelLook", "model": "Customer.glb",
                      "colors": [ { "material": "Shirt", "color": "#ff0000" } ] } ] })";
  for (int i = 0; i < extraPeople; ++i)
    json << R"(, { "name": "Extra)" << i << R"(", "position": [)" << (i % 10) - 5 << ", 0, " << -3 - i / 10
         << R"(], "components": [ { "type": "ModelLook", "model": "Customer.glb" } ] })";
  json << "] }";
  return json.str();
}

struct Rgb {
  int r, g, b;
};

Rgb at(const Image& image, engine::Vec2 pixel) {
  const std::uint8_t* p = image.pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  return Rgb{p[0], p[1], p[2]};
}

bool isFloor(const Rgb& c) { return c.b > 2 * (c.r + c.g) + 20; }

class ModelScreenshotTest : public ::testing::Test {
 protected:
  ModelScreenshotTest() {
    engine::GameObject& object = world_.createObject("Eye");
    object.transform().setPosition({0, 2.5f, 7});
    object.transform().setEulerAngles({12, 180, 0});
    camera_ = object.addComponent<engine::Camera>();
    camera_->fieldOfView = 40;
  }
  engine::Vec2 pixel(engine::Vec3 world) const {
    return engine::Vec2(camera_->worldToScreenPoint(world, {kWidth, kHeight}));
  }
  Image shoot(const std::string& scene, int extraPeople = 0) {
    assets_.scene(scene, peopleScene(extraPeople));
    const auto png = assets_.path() / (scene + ".png");
    last_ = runProgram(assets_.sceneArguments(scene) + " --window 360x640 --screenshot " + png.string() +
                       " --at 0.1");
    if (noWindowHere(last_)) return Image{};
    EXPECT_EQ(last_.exitCode, 0) << last_.output;
    return readPng(png);
  }
  int drawCalls() const {
    std::smatch match;
    static const std::regex report(R"((\d+) draw calls)");
    return std::regex_search(last_.output, match, report) ? std::stoi(match[1].str()) : -1;
  }

  ScratchAssets assets_{"models"};
  ProgramResult last_;
  engine::World world_;
  engine::Camera* camera_ = nullptr;
};

TEST_F(ModelScreenshotTest, APersonCoversItsShapeAndWearsItsOwnColours) {
  const Image image = shoot("People");
  if (noWindowHere(last_)) GTEST_SKIP() << "no OpenGL context can be made here: " << last_.output;
  ASSERT_EQ(image.width, kWidth);

  // The silhouette: a column up the left leg to the hair is the person, the floor shows beside it.
  // (The camera faces the people, so their left, -X, is on the right of the picture.)
  int covered = 0, samples = 0;
  for (float y = 0.1f; y < 1.7f; y += 0.1f, ++samples)
    covered += !isFloor(at(image, pixel({-1.13f, y, 0.1f})));
  EXPECT_GE(covered, samples - 1) << "the plain person's column, feet to head";
  EXPECT_TRUE(isFloor(at(image, pixel({-1.0f, 0.3f, 0.1f})))) << "between the legs";
  EXPECT_TRUE(isFloor(at(image, pixel({-1.5f, 0.3f, 0})))) << "beside the legs";
  EXPECT_FALSE(isFloor(at(image, pixel({-1, 1.95f, 0})))) << "nothing floats above the head";

  const Rgb plainShirt = at(image, pixel({-1, 1.05f, 0.27f}));
  const Rgb redShirt = at(image, pixel({1, 1.05f, 0.27f}));
  EXPECT_GT(plainShirt.b, plainShirt.r + 40) << "the model's own blue shirt";
  EXPECT_GT(redShirt.r, redShirt.b + 60) << "the look's red shirt";
  EXPECT_GT(redShirt.r, redShirt.g + 60);
  const Rgb plainHead = at(image, pixel({-1, 1.55f, 0.24f}));
  const Rgb dressedHead = at(image, pixel({1, 1.55f, 0.24f}));
  EXPECT_NEAR(plainHead.r, dressedHead.r, 12) << "only the shirt was recoloured";
}

TEST_F(ModelScreenshotTest, TheSunThrowsAPersonsShadowOnTheFloorBehindThem) {
  const Image image = shoot("Shadow");
  if (noWindowHere(last_)) GTEST_SKIP() << "no OpenGL context can be made here: " << last_.output;
  // The sun travels towards -Z (away from the camera) and a little to -X: the shadow lies behind.
  const Rgb behind = at(image, pixel({-1.45f, 0, -1.2f}));
  const Rgb open = at(image, pixel({0, 0, -1.2f}));
  EXPECT_TRUE(isFloor(behind) && isFloor(open));
  EXPECT_LT(behind.b, open.b - 40) << "shadowed floor " << behind.b << " against lit floor " << open.b;
}

TEST_F(ModelScreenshotTest, EqualModelsShareTheirDraws) {
  shoot("Two");
  if (noWindowHere(last_)) GTEST_SKIP() << "no OpenGL context can be made here: " << last_.output;
  const int two = drawCalls();
  shoot("Fifty", 48);
  EXPECT_GT(two, 0) << last_.output;
  EXPECT_EQ(drawCalls(), two) << last_.output;
}

}  // namespace
}  // namespace render::testing
