// Particles and lines as the windowed program draws them, read back from --screenshot PNGs where the
// engine's camera says they stand.
#include <cmath>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "tests/render/ProgramRun.h"

namespace render::testing {
namespace {

using ::testing::HasSubstr;

constexpr int kWidth = 360;
constexpr int kHeight = 640;

// The screenshot scene's light and camera: a blue floor lit straight down, a black sky. One red
// particle hangs still at (-2, 1, 0); a plain yellow line lies across the floor at z = -3 and a
// striped magenta one at z = 3, its stripes slid by `offset` tiles.
std::string effectsScene(float offset) {
  std::ostringstream json;
  json << R"({ "objects": [
  { "name": "Eye", "position": [0, 10, -6], "rotation": [60, 0, 0],
    "components": [ { "type": "Camera", "fieldOfView": 50, "clearColor": "#000000" } ] },
  { "name": "Sun", "rotation": [90, 0, 0],
    "components": [ { "type": "DirectionalLight", "color": "#ffffff", "intensity": 1, "ambient": [0, 0, 0] } ] },
  { "name": "Floor", "scale": [12, 1, 12],
    "components": [ { "type": "MeshLook", "shape": "Plane", "color": "#0000ff" } ] },
  { "name": "Spark", "position": [-2, 1, 0],
    "components": [ { "type": "ParticleEmitter", "burst": 1, "rate": 0, "speed": 0, "size": 1.2,
                      "lifetime": 100, "loop": false, "fadeOut": false, "colour": "#ff0000" } ] },
  { "name": "Plain",
    "components": [ { "type": "LineRenderer", "points": [[-3, 0, -3], [3, 0, -3]], "width": 0.6,
                      "colour": "#ffff00" } ] },
  { "name": "Arrows",
    "components": [ { "type": "LineRenderer", "points": [[-3, 0, 3], [0, 0, 3], [3, 0, 3]], "width": 0.8,
                      "colour": "#ff00ff", "texture": "arrow", "textureOffset": [)"
       << offset << R"(, 0] } ] }
] })";
  return json.str();
}

struct Rgb {
  int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

class EffectsScreenshot : public ::testing::Test {
 protected:
  EffectsScreenshot() {
    engine::GameObject& object = eyeWorld_.createObject("Eye");
    object.transform().setPosition({0, 10, -6});
    object.transform().setEulerAngles({60, 0, 0});
    camera_ = object.addComponent<engine::Camera>();
    camera_->fieldOfView = 50;
  }
  Image shoot(float offset) {
    assets_.scene("Effects", effectsScene(offset));
    const auto png = assets_.path() / "effects.png";
    std::ostringstream arguments;
    arguments << assets_.sceneArguments("Effects") << " --window " << kWidth << "x" << kHeight
              << " --screenshot " << png.string() << " --at 0.1";
    last_ = runProgram(arguments.str());
    if (noWindowHere(last_)) return Image{};
    EXPECT_EQ(last_.exitCode, 0) << last_.output;
    return readPng(png);
  }
  Rgb at(const Image& image, engine::Vec3 world) const {
    const engine::Vec3 p = camera_->worldToScreenPoint(world, {kWidth, kHeight});
    const std::uint8_t* c = image.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return Rgb{c[0], c[1], c[2]};
  }

  ScratchAssets assets_{"effects"};
  ProgramResult last_;
  engine::World eyeWorld_;
  engine::Camera* camera_ = nullptr;
};

#define SKIP_WITHOUT_WINDOW(image)                                                                 \
  if (noWindowHere(last_)) GTEST_SKIP() << "no OpenGL context can be made here: " << last_.output; \
  ASSERT_EQ((image).width, kWidth) << last_.output

TEST_F(EffectsScreenshot, AParticleIsARoundSpriteFacingTheCamera) {
  const Image image = shoot(0);
  SKIP_WITHOUT_WINDOW(image);
  EXPECT_THAT(last_.output, HasSubstr("1 particles, 2 lines"));
  const engine::Vec3 centre(-2, 1, 0);
  const Rgb middle = at(image, centre);
  EXPECT_GT(middle.r, 240) << middle;
  EXPECT_LT(middle.g + middle.b, 15) << middle << ": unlit, in its own colour";
  // Half its size along the camera's right and up: the corner of its quad, outside the disc.
  const engine::Vec3 corner = centre + (camera_->transform().right() + camera_->transform().up()) * 0.55f;
  const Rgb outside = at(image, corner);
  EXPECT_LT(outside.r, 30) << outside << ": the floor shows at the sprite's corners";
}

TEST_F(EffectsScreenshot, APlainLineIsABandOfItsColourAlongItsPoints) {
  const Image image = shoot(0);
  SKIP_WITHOUT_WINDOW(image);
  for (float x = -2.5f; x <= 2.5f; x += 0.5f) {
    const Rgb c = at(image, {x, 0, -3});
    EXPECT_TRUE(c.r > 240 && c.g > 240 && c.b < 15) << c << " at x " << x;
  }
  const Rgb beside = at(image, {0, 0, -2.4f});
  EXPECT_GT(beside.b, 240) << beside << ": 0.3 either side of its middle, then floor";
  EXPECT_LT(beside.r, 15) << beside;
}

// Along the striped line's middle the stripe is solid for 0.2..0.55 of each tile and faint
// elsewhere; a tile is one unit long, u = distance from the first point + offset.
TEST_F(EffectsScreenshot, AStripedLineShowsTilesThatItsTextureOffsetSlides) {
  for (float offset : {0.0f, 0.5f}) {
    SCOPED_TRACE(offset);
    const Image image = shoot(offset);
    SKIP_WITHOUT_WINDOW(image);
    int solid = 0, faint = 0;
    for (int step = 1; step < 120; ++step) {  // the line's length, ends left out
      const float x = -3.0f + 0.05f * static_cast<float>(step);
      const float u = x + 3 + offset;
      const float phase = u - std::floor(u);
      const bool wantSolid = phase > 0.25f && phase < 0.5f;
      const bool wantFaint = phase > 0.6f || phase < 0.15f;
      if (!wantSolid && !wantFaint) continue;  // too near a stripe's edge to tell
      const Rgb c = at(image, {x, 0, 3});
      if (wantSolid) {
        EXPECT_GT(c.r, 200) << c << " at x " << x;
        ++solid;
      } else {
        EXPECT_TRUE(c.r > 40 && c.r < 140 && c.b > 240)
            << c << " at x " << x << ": the floor through a faint trail";
        ++faint;
      }
    }
    EXPECT_GT(solid, 20);
    EXPECT_GT(faint, 40);
  }
}

}  // namespace
}  // namespace render::testing
