/*
 * Checks the workshop's follow camera and its timed packing show. The camera test moves the
 * character and then a focus target, comparing exact positions. The show is tested twice: once on
 * hand-made objects, with the clock stopped just before and after each change, and once in its own
 * scene, where only the start and end states matter. Both show tests depend on time counted from
 * the start of the world.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/view/WorldLabel.h"
#include "game/workshop/camera/cameraMovemnets.h"
#include "game/workshop/camera/tempmanager.h"
#include "tests/game/workshop/support/WorkshopScene.h"
#include "tests/game/workshop/support/WorkshopSite.h"

namespace workshop {
namespace {

using test::WorkshopSite;

TEST(WorkshopCamera, StandsAtItsOffsetFromTheCharacterEveryFrameAndLooksAwayForTwoSeconds) {
  WorkshopSite s;
  engine::GameObject& eye = s.world.createObject("Camera");
  // The camera is kept inactive until its target and offset are set, so it cannot start without a
  // player.
  eye.setActive(false);
  cameraMovemnets& camera = *eye.addComponent<cameraMovemnets>();
  camera.player = &s.playerObject->transform();
  camera.offset = {0, 10, -8};
  eye.setActive(true);
  // One frame is enough at each place and the comparison is exact, so a camera that eased towards
  // the character would fail here.
  for (engine::Vec3 at : {engine::Vec3(1, 0, 2), engine::Vec3(-3, 0, 5)}) {
    s.placePlayer(at);
    s.step(1);
    EXPECT_EQ(eye.transform().position(), at + engine::Vec3(0, 10, -8));
  }
  engine::GameObject& sight = s.world.createObject("Sight");
  sight.transform().setPosition({20, 0, 20});
  camera.onFocus(sight.transform());
  s.stepSeconds(1.9);
  // The sight at (20, 0, 20) plus the offset (0, 10, -8) gives (20, 10, 12).
  EXPECT_EQ(eye.transform().position(), engine::Vec3(20, 10, 12));
  // This brings the total to 2.1 s, just past the two seconds of looking away, so the camera must
  // be back over the character.
  s.stepSeconds(0.2);
  EXPECT_EQ(eye.transform().position(), s.playerObject->transform().position() + engine::Vec3(0, 10, -8));
}

// Wires a show from bare objects whose starting visibility is chosen by hand. The show's object is
// activated last, once all its pieces and both paths are in place.
struct Demo {
  explicit Demo(WorkshopSite& s) {
    engine::GameObject& object = s.world.createObject("Demo");
    object.setActive(false);
    demo = object.addComponent<tempmanager>();
    auto make = [&](const char* name, bool active) {
      engine::GameObject& o = s.world.createObject(name);
      o.setActive(active);
      return &o;
    };
    demo->table = make("Table", true);
    demo->box = make("Box", true);
    demo->boxopenfake = make("OpenBox", false);
    demo->boxhand = make("BoxInHand", false);
    demo->cash = make("Cash", false);
    demo->canvas = make("Canvas", true);
    label = make("Count", true)->addComponent<engine::WorldLabel>();
    demo->textcount = label;
    // The two paths leave the origin at right angles, the first along x and the second along z,
    // each with points at 0, 4 and 8.
    for (float x : {0.0f, 4.0f, 8.0f}) {
      engine::GameObject& p = s.world.createObject("P");
      p.transform().setPosition({x, 0, 0});
      demo->wayPointList.emplace_back(&p.transform());
      engine::GameObject& q = s.world.createObject("Q");
      q.transform().setPosition({0, 0, x});
      demo->wayPointList1.emplace_back(&q.transform());
    }
    object.setActive(true);
  }
  tempmanager* demo = nullptr;
  engine::WorldLabel* label = nullptr;
};

TEST(WorkshopDemo, ATableGlidesAwayAndABoxIsPackedAfterTenSeconds) {
  WorkshopSite s;
  Demo d(s);
  // Takes a moment on the world's clock rather than a duration, so the times below read as a
  // timetable. A moment already past runs no frame.
  auto until = [&](double t) { s.stepSeconds(t - s.world.time().time()); };
  EXPECT_EQ(d.label->text, "1/1");
  // The constructor made the box visible and the open one hidden, so these two checks show that
  // starting the show swaps them before any frame has run.
  EXPECT_FALSE(d.demo->box->activeSelf());
  EXPECT_TRUE(d.demo->boxopenfake->activeSelf());
  until(9.95);
  EXPECT_FALSE(d.demo->StartMoving);
  until(10.45);
  EXPECT_TRUE(d.demo->StartMoving) << "the table glides from 10 s";
  // The glide has lasted 0.45 s, so x should be near 1.8. One frame at 1/60 moves the table about
  // 0.07, which the tolerance of 0.1 covers.
  EXPECT_NEAR(d.demo->table->transform().position().x, 4 * 0.45f, 0.1f) << "at 4 units a second";
  EXPECT_FALSE(d.demo->box->activeSelf());
  until(10.55);
  EXPECT_TRUE(d.demo->box->activeSelf()) << "the box is packed at 10.5 s";
  EXPECT_TRUE(d.demo->StartMoving1);
  EXPECT_FALSE(d.demo->canvas->activeSelf());
  // The second-to-last point is 4 units away, which takes 1 s at this speed, so the table arrives
  // at about 11 s; the last point at x = 8 is never reached.
  until(11.1);
  EXPECT_FALSE(d.demo->table->activeSelf()) << "hidden on reaching the second-to-last point";
  EXPECT_FALSE(d.demo->StartMoving);
  EXPECT_LT(glm::distance(d.demo->table->transform().position(), engine::Vec3(4, 0, 0)), 1e-4f);
  until(11.25);
  EXPECT_FALSE(d.demo->cash->activeSelf());
  until(11.35);
  EXPECT_TRUE(d.demo->cash->activeSelf()) << "cash at 11.3 s";
  EXPECT_TRUE(d.demo->box->activeSelf());
  until(11.45);
  EXPECT_FALSE(d.demo->box->activeSelf()) << "the box in the hands at 11.4 s, arrived or not";
  EXPECT_TRUE(d.demo->boxhand->activeSelf());
  // Hiding the box does not clear its moving flag: it left at 10.5 s and has had under 1 s for its
  // own 4 units.
  EXPECT_TRUE(d.demo->StartMoving1) << "its glide goes on while hidden";
}

class DemoScene : public test::WorkshopScene {};

// The packing show's own scene plays the sequence once: the table goes into the box, the shut box is
// in the customer's hands and the cash on the counter.
TEST_F(DemoScene, PlaysThePackingShowOnce) {
  // A failed load ends the test here, before the lookups below rely on the scene.
  ASSERT_NO_FATAL_FAILURE(load("WorkshopDemo"));
  // Its pieces as the scene gave them to the show (hidden objects are not found by name).
  const tempmanager& show = component<tempmanager>("Packer");
  // The pointers are checked with an assertion that stops the test, because the lines below follow
  // them without further checks.
  ASSERT_TRUE(show.table && show.box && show.boxopenfake && show.boxhand && show.cash && show.canvas);
  EXPECT_EQ(show.wayPointList.size(), 3u);
  EXPECT_EQ(show.wayPointList1.size(), 3u);
  const engine::Vec3 overTheBox = object("TablePath/P1").transform().position();
  run(9.9);
  EXPECT_TRUE(show.table->activeSelf());
  EXPECT_TRUE(show.boxopenfake->activeSelf());
  EXPECT_EQ(component<engine::WorldLabel>("Customer/Bubble/Count").text, "1/1");
  // This brings the clock to 12 s, past the last change at 11.4 s, so the checks below see the
  // finished show.
  run(2.1);
  EXPECT_FALSE(show.table->activeSelf()) << "gone into the box";
  // The table is hidden by now but still has its transform, so where it stopped can be compared
  // with the point read before the show ran.
  EXPECT_LT(glm::distance(show.table->transform().position(), overTheBox), 1e-3f);
  EXPECT_FALSE(show.boxopenfake->activeSelf());
  EXPECT_FALSE(show.box->activeSelf());
  EXPECT_TRUE(show.boxhand->activeSelf()) << "the box in the customer's hands";
  EXPECT_TRUE(show.cash->activeSelf());
  EXPECT_FALSE(show.canvas->activeSelf());
}

}  // namespace
}  // namespace workshop
