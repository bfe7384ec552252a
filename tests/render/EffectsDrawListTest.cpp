// What the effects pass draws, read from emitters and lines: particles far to near, ribbons of the
// line's width lying on its points.
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/view/Camera.h"
#include "render/CameraView.h"
#include "render/EffectsDrawList.h"

namespace render::testing {
namespace {

using engine::Vec3;

// A world seen by a tagged main camera at (0, 10, -10), pitched 45 degrees down so that its view
// passes through the origin. Tests add emitters and lines, call collect(), then read the list. The
// depth order and the ribbon directions expected below depend on this camera position.
class EffectsList : public ::testing::Test {
 protected:
  EffectsList() {
    engine::GameObject& eye = world.createObject("Eye");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 10, -10});
    eye.transform().setEulerAngles({45, 0, 0});
    eye.addComponent<engine::Camera>();
  }
  // Makes one particle that stays at its emitter's position: a burst of one, no further emission
  // and no speed. The result refers to the component in the world, not to the local settings, so a
  // test can still switch its object off before collect().
  engine::ParticleEmitter& still(const char* name, Vec3 at, engine::Color colour) {
    engine::GameObject& object = world.createObject(name);
    object.transform().setPosition(at);
    engine::ParticleEmitter settings;
    settings.burst = 1;
    settings.rate = 0;
    settings.speed = 0;
    settings.colour = colour;
    settings.lifetime = 2;
    return *object.addComponent<engine::ParticleEmitter>(settings);
  }
  engine::LineRenderer& line(std::vector<Vec3> points, float width, std::string texture = "") {
    engine::LineRenderer settings;
    settings.points = std::move(points);
    settings.width = width;
    settings.texture = std::move(texture);
    return *world.createObject("Line").addComponent<engine::LineRenderer>(settings);
  }
  void collect() { list.collect(world, CameraView::of(world, 9.0f / 16.0f)); }

  engine::World world;
  EffectsDrawList list;
};

TEST_F(EffectsList, ParticlesGoFarToNearAndHiddenOrFadedOnesAreLeftOut) {
  // Made in the order near, far, middle, so creation order cannot pass for depth order. Along the
  // view the three lie about 10.6, 28.3 and 17.7 units from the eye; each has its own pure colour
  // to tell them apart.
  still("Near", {0, 0, -5}, {1, 0, 0, 1});
  still("Far", {0, 0, 20}, {0, 1, 0, 1});
  still("Middle", {3, 0, 5}, {0, 0, 1, 1});
  still("Hidden", {0, 0, 0}, {1, 1, 1, 1}).gameObject().setActive(false);
  // Active, but its colour has zero alpha, so there would be nothing to see.
  still("Clear", {0, 0, 0}, {1, 1, 1, 0});
  collect();
  ASSERT_EQ(list.particles().size(), 3u);
  EXPECT_EQ(list.particles()[0].colour.g, 1.0f) << "the far one first";
  EXPECT_EQ(list.particles()[1].colour.b, 1.0f);
  EXPECT_EQ(list.particles()[2].colour.r, 1.0f);
  EXPECT_EQ(list.particles()[2].position, Vec3(0, 0, -5));
  // still() sets no size, so this value comes from the emitter's own settings.
  EXPECT_FLOAT_EQ(list.particles()[2].size, 0.2f);
}

TEST_F(EffectsList, ALevelLineLiesFlatItsWidthAcrossAndItsTilesAlongIt) {
  engine::LineRenderer& path = line({{0, 0.1f, 0}, {4, 0.1f, 0}, {4, 0.1f, 3}}, 0.5f, "arrow");
  path.textureTileLength = 2;
  path.textureOffset = {0.25f, 0};
  collect();
  ASSERT_EQ(list.lineCount(), 1u);
  const auto& v = list.ribbons();
  ASSERT_EQ(v.size(), 12u) << "two segments of two triangles";
  for (const RibbonVertex& corner : v) {
    EXPECT_FLOAT_EQ(corner.position.y, 0.1f) << "flat at the line's height";
    EXPECT_EQ(corner.textured, 1.0f);
    EXPECT_TRUE(corner.uv.y == 0.0f || corner.uv.y == 1.0f);
  }
  // The first segment's corners at the first point: half the width either side of it, across z.
  EXPECT_NEAR(std::abs(v[0].position.z), 0.25f, 1e-5f);
  // Opposite signs put the line's points on the middle of the ribbon, not along one of its edges.
  EXPECT_NEAR(v[0].position.z, -v[1].position.z, 1e-5f);
  EXPECT_FLOAT_EQ(v[0].position.x, 0.0f);
  // u is the distance in tiles plus the offset: 0.25 at the start, 2.25 at the corner, 3.75 at the end.
  EXPECT_FLOAT_EQ(v[0].uv.x, 0.25f);
  // The points are 4 and then 3 units apart and a tile is 2 units long: 4 / 2 + 0.25 = 2.25 here,
  // and 7 / 2 + 0.25 = 3.75 at the end.
  EXPECT_FLOAT_EQ(v[2].uv.x, 2.25f);
  EXPECT_FLOAT_EQ(v.back().uv.x, 3.75f);
}

TEST_F(EffectsList, ASteepLineFacesTheEyeAndLinesThatCannotBeDrawnAreLeftOut) {
  line({{0, 0, 0}, {0, 3, 0}}, 1.0f);
  line({{1, 0, 0}}, 1.0f);             // one point: no segment
  line({{0, 0, 0}, {1, 0, 0}}, 0.0f);  // no width
  line({{0, 0, 0}, {1, 0, 0}}, 1.0f).gameObject().setActive(false);
  collect();
  ASSERT_EQ(list.lineCount(), 1u);
  const auto& v = list.ribbons();
  ASSERT_EQ(v.size(), 6u);
  // The first two vertices are the ribbon's two edges at the line's first point, so the vector
  // between them is as long as the width.
  const Vec3 side = v[1].position - v[0].position;
  EXPECT_NEAR(glm::length(side), 1.0f, 1e-5f);
  // The line runs along y and the eye is in the plane x = 0, so a side square to both points along
  // x, and its dot product with this direction is 0.
  const Vec3 toEye = glm::normalize(Vec3(0, 10, -10));  // from the line's first point
  EXPECT_NEAR(glm::dot(side, toEye), 0.0f, 1e-4f) << "square to the view: seen at its full width";
  EXPECT_EQ(v[0].textured, 0.0f) << "no texture name: plain colour";
}

}  // namespace
}  // namespace render::testing
