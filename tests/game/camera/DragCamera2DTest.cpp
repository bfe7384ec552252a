/*
 * Pans a camera rig with a simulated finger and checks dead zone, scaling, easing and limits, then
 * the scripted moves that tween the rig to a place. A gesture takes two paths: through the world's
 * Input, and through the handlers of the touch area, called by hand to raise the events the rig
 * subscribed to in its first frame. A drag moves the target, cameraPosition, and the rig only
 * eases towards it, so the tests look at both. The limits follow the camera's field of view as the
 * world steps.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "engine/view/Camera.h"
#include "game/camera/DragCamera2D.h"
#include "game/input/TouchScript.h"

namespace Generic {
namespace {

constexpr float kWidth = 540, kHeight = 960;

// A rig under a camera tagged as the main one, panned by one finger on a touch area. Limits: x in
// [-20, 20] and z in [-30, 30] zoomed in (15 degrees), x in [-10, 10] and z in [-15, 15] zoomed out.
class DragRig : public ::testing::Test {
 protected:
  void SetUp() override {
    input.setScreenSize({kWidth, kHeight});
    engine::GameObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    camera = eye.addComponent<engine::Camera>();
    camera->fieldOfView = 30;
    touch = world.createObject("TouchArea").addComponent<TouchScript>();
    rig = world.createObject("Rig").addComponent<DragCamera2D>();
    rig->minFov = 15;
    rig->maxFov = 30;
    rig->min_xLimit_AtMinFOV = -20, rig->max_xLimit_AtMinFOV = 20;
    rig->min_xLimit_AtMaxFOV = -10, rig->max_xLimit_AtMaxFOV = 10;
    rig->min_yLimit_AtMinFOV = -30, rig->max_yLimit_AtMinFOV = 30;
    rig->min_yLimit_AtMaxFOV = -15, rig->max_yLimit_AtMaxFOV = 15;
    // In this first frame the rig finds its camera and subscribes to the touch area; a press made
    // before it would go unheard.
    step();
  }
  void step() { world.step(engine::Time::kHeadlessStep); }
  engine::Vec3 rigAt() const { return rig->transform().localPosition(); }

  // A finger pressed on the touch area at `at`.
  void press(engine::Vec2 at) {
    // The frame in between makes sure that Input already holds the finger when the touch area's
    // handler is called.
    input.pointerDown(0, at);
    step();
    engine::PointerEventData event;
    event.position = at;
    touch->onPointerDown(event);
  }
  // One drag step of the held finger to `to`.
  void drag(engine::Vec2 to) {
    input.pointerMove(0, to);
    step();
    engine::PointerEventData event;
    event.position = to;
    // Raised on every call and not only on the first, so each drag() is complete in itself and
    // several may follow one press.
    touch->onBeginDrag(event);
    touch->onDrag(event);
  }
  void lift(engine::Vec2 at) {
    // One frame sees the release and a second one follows it, so the next press starts with no
    // finger left over.
    input.pointerUp(0, at);
    step();
    step();
  }

  engine::World world;
  // Taken from the world, which therefore has to be declared before it.
  engine::Input& input = engine::Input::of(world);
  engine::Camera* camera = nullptr;
  TouchScript* touch = nullptr;
  DragCamera2D* rig = nullptr;
};

TEST_F(DragRig, FirstRunTakesTheMainCameraAndSubscribesToTheTouchArea) {
  EXPECT_EQ(rig->cam.get(), camera);
  // The offset that the centring moves add to the place they are given.
  EXPECT_EQ(rig->distance, engine::Vec3(30, 0, 10));
  EXPECT_EQ(touch->OnMouseDown.count(), 1u);
  EXPECT_EQ(touch->OnMouseUp.count(), 1u);
  EXPECT_EQ(touch->OnDragStart.count(), 1u);
  world.destroy(rig->gameObject());
  // A destroyed object goes at the end of the frame, so the events can be checked only after a
  // step.
  step();
  EXPECT_TRUE(touch->OnDragStart.empty()) << "a destroyed rig leaves the touch area's events";
}

TEST_F(DragRig, ADragWithinTwentyPixelsOfThePressIsADeadZone) {
  struct Case {
    engine::Vec2 to;
    bool pans;
  };
  const engine::Vec2 pressAt{100, 500};
  // The zone is measured on each axis, not as a circle: (20, 20) is about 28 pixels away and does
  // not pan, while 21 along one axis does. Exactly 20 still lies inside.
  const Case cases[] = {{{120, 500}, false}, {{100, 480}, false}, {{120, 520}, false},
                        {{121, 500}, true},  {{100, 479}, true},  {{79, 510}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag to " << c.to.x << ", " << c.to.y);
    press(pressAt);
    // The rig is not put back between cases, so each one compares with the place it had just
    // before its own drag.
    const engine::Vec3 before = rigAt();
    drag(c.to);
    EXPECT_EQ(rigAt() != before, c.pans);
    EXPECT_EQ(rig->mouselastPosition, engine::Vec3(c.to, 0)) << "every step records the pointer";
    lift(c.to);
  }
}

TEST_F(DragRig, PanStepsScaleBothAxesByTheScreenWidthAndEaseTheRigPartWay) {
  struct Case {
    const char* name;
    engine::Vec3 cameraRotation;
    engine::Vec2 step;
    engine::Vec3 targetMove;
  };
  // A tenth of the width is 54 pixels and moves the target by 0.06 on either axis. Measured
  // against the height of 960, the upward step would be 54 / 960 = 0.056 of the screen and give
  // only about 0.034.
  const float tenth = kWidth / 10;
  const Case cases[] = {
      {"right", {0, 0, 0}, {tenth, 0}, {-0.06f, 0, 0}},
      {"up, a tenth of the width not the height", {0, 0, 0}, {0, tenth}, {0, 0, -0.06f}},
      {"right, turned a quarter about y", {0, 90, 0}, {tenth, 0}, {0, 0, 0.06f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig->cameraRotation = c.cameraRotation;
    press({100, 300});
    drag({140, 340});  // out of the dead zone
    // Leaving the dead zone has already moved the target, so the step under test is measured from
    // here.
    const engine::Vec3 target = rig->cameraPosition;
    const engine::Vec3 from = rigAt();
    drag(engine::Vec2(140, 340) + c.step);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(rig->cameraPosition - target, c.targetMove, 1e-5f)));
    // The share is the frame time times 5. It applies to the target as it stands after the drag,
    // so the rig heads for the new target in the same step.
    const float k = static_cast<float>(engine::Time::kHeadlessStep) * 5;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(rigAt(), from + (rig->cameraPosition - from) * k, 1e-5f)))
        << "the rig moves a frame's share of the way to the target";
    lift(engine::Vec2(140, 340) + c.step);
  }
}

TEST_F(DragRig, APressRebasesTheTargetSoAPanNeverJumpsBack) {
  press({100, 300});
  drag({400, 300});
  ASSERT_LT(rig->cameraPosition.x, rigAt().x) << "the target is ahead of the eased rig";
  lift({400, 300});
  // Moves the rig from outside, so its place and the old target clearly differ; the press has to
  // take over the former, or the next pan would pull the rig back.
  rig->transform().setLocalPosition({3, 0, -4});
  press({200, 300});
  EXPECT_EQ(rig->cameraPosition, engine::Vec3(3, 0, -4));
  EXPECT_EQ(rig->startPosition, engine::Vec3(200, 300, 0));
}

TEST_F(DragRig, TwoFingersOrADisabledDragDoNotPan) {
  press({100, 300});
  input.pointerDown(1, {400, 300});
  drag({300, 600});
  EXPECT_EQ(rigAt(), engine::Vec3(0));
  input.pointerUp(1, {400, 300});
  step();
  step();
  // The second finger is gone and the first still held, so only this flag can stop the drag below.
  rig->dragEnabled = false;
  drag({100, 100});
  EXPECT_EQ(rigAt(), engine::Vec3(0));
}

TEST_F(DragRig, ThePanTargetStopsAtTheLimitsOfTheCurrentFieldOfView) {
  rig->dragSpeed = -6;  // one step would carry the target tens of units
  // Dragging left raises x and dragging up lowers z, so the target runs into the upper x limit and
  // the lower z limit.
  press({500, 100});
  drag({40, 900});
  EXPECT_FLOAT_EQ(rig->cameraPosition.x, 10);
  EXPECT_FLOAT_EQ(rig->cameraPosition.z, -15);
  lift({40, 900});
  camera->fieldOfView = 15;  // zoomed in, the limits widen
  // press() steps a frame, in which the limits are worked out for 15 degrees before the drag is
  // held to them.
  press({500, 100});
  drag({40, 900});
  EXPECT_FLOAT_EQ(rig->cameraPosition.x, 20);
  EXPECT_FLOAT_EQ(rig->cameraPosition.z, -30);
}

TEST_F(DragRig, LimitsFollowTheFieldOfViewAndExtrapolateBeyondItsRange) {
  struct Case {
    float fieldOfView;
    float minX, maxX, minZ, maxZ;
  };
  // The limits lie on a straight line through those at 15 and 30 degrees. 22.5 is midway, so the
  // upper x is (20 + 10) / 2 = 15. The line goes on outside the range: 37.5 is half a range
  // further and gives 10 - 5 = 5, and 7.5 gives 20 + 5 = 25.
  const Case cases[] = {{15, -20, 20, -30, 30},
                        {30, -10, 10, -15, 15},
                        {22.5f, -15, 15, -22.5f, 22.5f},
                        {37.5f, -5, 5, -7.5f, 7.5f},
                        {7.5f, -25, 25, -37.5f, 37.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fieldOfView);
    camera->fieldOfView = c.fieldOfView;
    step();
    EXPECT_FLOAT_EQ(rig->min_xLimit, c.minX);
    EXPECT_FLOAT_EQ(rig->max_xLimit, c.maxX);
    EXPECT_FLOAT_EQ(rig->min_yLimit, c.minZ);
    EXPECT_FLOAT_EQ(rig->max_yLimit, c.maxZ);
  }
}

TEST_F(DragRig, EqualFieldOfViewBoundsAreReportedAndLeaveTheLimits) {
  engine::LogCapture log;
  DragCamera2D* other = world.createObject("Other").addComponent<DragCamera2D>();
  // The range is 20 - 20 = 0, so no line can be drawn through the two sets of limits, and the
  // values set by hand on the next line have to survive.
  other->minFov = other->maxFov = 20;
  other->min_xLimit = -1, other->max_xLimit = 1;
  step();
  EXPECT_TRUE(log.contains("minFov and maxFov are equal"));
  EXPECT_FLOAT_EQ(other->min_xLimit, -1);
  EXPECT_FLOAT_EQ(other->max_xLimit, 1);
}

// Runs scripted moves for a given game time. `calls` counts the finished callbacks, so a cancelled
// move shows as a count that does not rise.
class DragRigMoves : public DragRig {
 protected:
  void runFor(double seconds) {
    // The small margin keeps rounding in the summed steps from adding a frame.
    for (double t = 0; t < seconds - 1e-9; t += engine::Time::kHeadlessStep) step();
  }
  bool near(engine::Vec3 a, engine::Vec3 b) const { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }
  int calls = 0;
  DragCamera2D::Callback counted() {
    return [this] { ++calls; };
  }
};

TEST_F(DragRigMoves, CentringAddsTheDistanceDropsTheHeightAndClampsOnRequest) {
  struct Case {
    bool clampZ, clampX;
    engine::Vec3 to;
  };
  // Zoomed out: x within [-10, 10], z within [-15, 15].
  const Case cases[] = {{false, false, {35, 0, 8}}, {false, true, {10, 0, 8}}, {true, false, {35, 0, 8}}};
  // With the distance (30, 0, 10) the place (5, 3, -2) becomes x 35 and z 8, at height 0. Clamping
  // x cuts 35 to 10; clamping z changes nothing, as 8 is within 15, so the third case ends where
  // the first does.
  for (const Case& c : cases) {
    calls = 0;
    rig->MoveCameraForCenter({5, 3, -2}, counted(), 1.0f, c.clampZ, c.clampX);
    runFor(1.1);
    EXPECT_TRUE(near(rig->transform().position(), c.to));
    EXPECT_EQ(calls, 1);
  }
  // Without the offset x stays 5, and z is cut from -20 to -15. The callback may be null.
  rig->MoveCameraForCenterWithoutOffset({5, 3, -20}, nullptr, 0.5f, true, true);
  runFor(0.6);
  EXPECT_TRUE(near(rig->transform().position(), {5, 0, -15}));
}

TEST_F(DragRigMoves, ACentringMoveCancelsTheRunningOneButTheFieldOfViewTweenGoesOn) {
  engine::TweenSystem& tweens = engine::TweenSystem::of(world);
  engine::GameObject& eye = camera->gameObject();
  // Here the camera object is the rig, as when the rig carries no separate camera.
  DragCamera2D* onEye = eye.addComponent<DragCamera2D>();
  onEye->minFov = 15, onEye->maxFov = 30;
  step();
  // Runs on the same object as the moves, so a move that cancelled every tween of its object would
  // stop this one too; reaching 20 shows that it does not.
  tweens.value(eye, 30, 20, 1.0, [this](float v) { camera->fieldOfView = v; });
  onEye->MoveCameraToPosition({0, 0, 50}, counted());
  onEye->MoveCameraForCenterWithoutOffset({1, 0, 1}, nullptr, 0.5f, false, false);
  runFor(1.1);
  EXPECT_EQ(calls, 0) << "the first move was cancelled quietly";
  EXPECT_TRUE(near(eye.transform().position(), {1, 0, 1}));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 20);
}

TEST_F(DragRigMoves, MovingToAPositionTakesHalfASecondAndResetGoesToTheNearDepth) {
  rig->MoveCameraToPosition({4, 5, 6}, counted());
  // At 0.25 seconds the rig must still be on its way; the 0.3 after it bring the total to 0.55,
  // just past the half second.
  runFor(0.25);
  EXPECT_FALSE(near(rig->transform().position(), {4, 5, 6}));
  runFor(0.3);
  EXPECT_TRUE(near(rig->transform().position(), {4, 5, 6}));
  EXPECT_EQ(calls, 1);
  rig->DoReset();
  runFor(5.1);
  // The reset keeps x at 4, drops the height to 0 and ends at -15, the lower z limit at 30
  // degrees.
  EXPECT_TRUE(near(rig->transform().position(), {4, 0, -15}));
}

}  // namespace
}  // namespace Generic
