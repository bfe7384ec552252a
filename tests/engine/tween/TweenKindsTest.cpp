// What each kind of tween writes: world and local positions, one axis or all, scale, colour, and
// motion along a curve.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

// Compares each axis on its own. It serves for midway values and for positions that pass through a
// parent, where float rounding can show; end values a tween writes directly are compared exactly.
bool near(Vec3 a, Vec3 b, float tolerance = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, tolerance)); }

TEST_F(TweenTest, AMoveEndsExactlyOnItsTargetFromWhereItStarted) {
  Transform& worker = world.createObject("Worker").transform();
  worker.setPosition({1, 0, 1});
  tweens.move(worker, {5, 0, -3}, 0.5);
  worker.setPosition({100, 100, 100});  // the start was read when the tween began
  frames(15);
  // Frame 15 of 30 is halfway from (1, 0, 1) to (5, 0, -3). The position set in between is simply
  // overwritten.
  EXPECT_TRUE(near(worker.position(), {3, 0, -1}));
  frames(15);
  EXPECT_EQ(worker.position(), Vec3(5, 0, -3));
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
  Transform& rig = world.createObject("Rig").transform();
  rig.setPosition({0, 3, 7});
  tweens.moveX(rig, 4, 1.0);
  tweens.moveY(rig, 0, 0.5);
  frames(30);
  // After 30 frames the one-second x move is halfway, the half-second y move is done, and z still
  // has its first value. Two tweens can share a transform because each writes only its own axis.
  EXPECT_TRUE(near(rig.position(), {2, 0, 7}));
  frames(30);
  EXPECT_EQ(rig.position(), Vec3(4, 0, 7));

  tweens.moveZ(rig, -1, 0.5);
  frames(30);
  EXPECT_EQ(rig.position(), Vec3(4, 0, -1));
}

TEST_F(TweenTest, LocalMovesAndScaleWorkInTheParentsSpace) {
  Transform& shelf = world.createObject("Shelf").transform();
  shelf.setPosition({10, 0, 0});
  Transform& food = world.createObject("Food", &shelf).transform();
  food.setLocalPosition({0, 1, 0});
  tweens.moveLocalY(food, -0.4f, 1.0);
  tweens.moveLocalX(food, 2, 1.0);
  tweens.scale(food, {2, 2, 2}, 1.0).ease(Ease::InOutBack);
  // Frame 54 of 60 is t = 0.9, where InOutBack lies above 1.
  frames(54);
  EXPECT_GT(food.localScale().x, 2.0f) << "InOutBack overshoots before it settles";
  frames(6);
  EXPECT_EQ(food.localPosition(), Vec3(2, -0.4f, 0));
  // The shelf stands at x = 10, so a local x of 2 is 12 in the world.
  EXPECT_TRUE(near(food.position(), {12, -0.4f, 0}));
  EXPECT_EQ(food.localScale(), Vec3(2, 2, 2));

  // Parent and child move at the same time: the food's local z of 5 and the shelf's 1 add up to 6
  // in the world.
  tweens.moveLocal(food, {0, 0, 5}, 0.5);
  tweens.moveLocalZ(shelf, 1, 0.5);
  frames(30);
  EXPECT_EQ(food.localPosition(), Vec3(0, 0, 5));
  EXPECT_TRUE(near(food.position(), {10, 0, 6}));
}

TEST_F(TweenTest, AWorldMoveOfAChildReachesTheWorldTarget) {
  Transform& cart = world.createObject("Cart").transform();
  cart.setPosition({2, 0, 0});
  cart.setLocalScale({2, 2, 2});
  Transform& box = world.createObject("Box", &cart).transform();
  tweens.move(box, {6, 4, 0}, 0.5);
  frames(30);
  EXPECT_TRUE(near(box.position(), {6, 4, 0}));
  // The cart's offset and scale are undone on the way: (6 - 2) / 2 = 2 along x and 4 / 2 = 2 along
  // y.
  EXPECT_TRUE(near(box.localPosition(), {2, 2, 0}));
}

class Curve : public TweenTest {
 protected:
  const Vec3 p0{0, 0, 0}, p1{0, 4, 0}, p2{4, 4, 0}, p3{4, 0, 2};
  // The test's own cubic Bezier formula, to compare the tween against. The four weights add up to
  // 1; the curve starts on a, ends on d, and is only pulled towards b and c.
  static Vec3 bezier(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
  }
};

TEST_F(Curve, PassesThroughTheCurvesMidpointAndEndsOnTheLastPoint) {
  Transform& bill = world.createObject("Bill").transform();
  tweens.moveAlongCurve(bill, p0, p1, p2, p3, 1.0);
  frames(30);
  // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8. That gives x = (12 + 4) / 8 = 2, y = (12 +
  // 12) / 8 = 3 and z = 2 / 8 = 0.25.
  EXPECT_TRUE(near(bill.position(), (p0 + 3.0f * p1 + 3.0f * p2 + p3) / 8.0f));
  EXPECT_TRUE(near(bill.position(), {2, 3, 0.25f}));
  frames(30);
  EXPECT_EQ(bill.position(), p3);
}

TEST_F(Curve, TheEaseShapesTheCurveParameter) {
  Transform& note = world.createObject("Note").transform();
  tweens.moveAlongCurve(note, p0, p1, p2, p3, 1.0).ease(Ease::InQuad);
  frames(30);
  // InQuad turns half the time into 0.25, so the ease changes how far along the curve the object
  // is, not the path it takes.
  EXPECT_TRUE(near(note.position(), bezier(p0, p1, p2, p3, 0.25f)));
  frames(30);
  EXPECT_EQ(note.position(), p3);
}

// A component holding a colour, as an interface image does.
class Tint : public Component {
 public:
  Color color{1, 1, 1, 0};
};

TEST_F(TweenTest, ColourTweensFadeThroughASetterOrAField) {
  Color seen;
  tweens.color({0, 0, 0, 0}, {1, 0.5f, 0.25f, 1}, 2.0, [&](Color c) { seen = c; });
  auto* tint = world.createObject("Image").addComponent<Tint>();
  // No start colour is passed here; the alpha of 0.5 at halfway shows that the field's own value,
  // 0, was the start.
  tweens.color(*tint, tint->color, {1, 1, 1, 1}, 2.0);
  frames(60);
  EXPECT_NEAR(seen.r, 0.5f, 1e-4f);
  EXPECT_NEAR(seen.g, 0.25f, 1e-4f);
  EXPECT_NEAR(seen.a, 0.5f, 1e-4f);
  EXPECT_NEAR(tint->color.a, 0.5f, 1e-4f);
  // Red starts and ends at 1, so it must stay exactly 1 on the way.
  EXPECT_EQ(tint->color.r, 1.0f);
  frames(60);
  EXPECT_EQ(seen, (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(tint->color, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace engine::testing
