/*
 * Plays a timed show in which routines set flags and update does the moving. awake sets the
 * starting look and starts startDhanda, which releases the table through StartMoving and then
 * starts startpacking, which releases the box through StartMoving1. While a flag is set, update
 * moves that object each frame through glideStep, which advances the index and target kept for its
 * path.
 */
#include "game/workshop/camera/tempmanager.h"

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "game/workshop/WorkshopMath.h"

namespace workshop {

namespace {
void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->setActive(shown);
}

// One glide step of `moving` towards `target` along `path`: false once the glide stops (on reaching
// the second-to-last point, whose next point is the last).
bool glideStep(engine::GameObject& moving, const std::vector<engine::Ref<engine::Transform>>& path,
               int& index, engine::Ref<engine::Transform>& target, float step) {
  // An unset waypoint leaves the object in place and the glide running.
  if (!target) return true;
  const int count = static_cast<int>(path.size());
  engine::Transform& at = moving.transform();
  at.setPosition(moveTowards(at.position(), target->position(), step));
  const engine::Vec3 left = target->position() - at.position();
  // Compares squared lengths, so 1e-10 means a distance of 0.00001. The index test keeps the step
  // below from reading past the end of the path.
  if (glm::dot(left, left) >= 1e-10f || index >= count - 1) return true;
  ++index;
  target = path[static_cast<std::size_t>(index)];
  // With three points, reaching point 0 gives index 1 and the glide goes on; reaching point 1
  // gives index 2, the last, and it stops there.
  return index != count - 1;
}
}  // namespace

void tempmanager::awake() {
  if (engine::WorldLabel* label = textcount.get()) label->text = "1/1";
  StartMoving = false;
  StartMoving1 = false;
  show(box, false);
  show(boxopenfake, true);
  startRoutine(startDhanda());
}

engine::Routine tempmanager::startDhanda() {
  co_await engine::WaitForSeconds{10.0};
  StartMoving = true;
  if (engine::Animator* animator = anim.get()) animator->setBool("idle", true);
  co_await engine::WaitForSeconds{0.5};
  startRoutine(startpacking());
  show(canvas, false);
}

// Counted from awake, the box appears at about 10.5 s, the cash at 11.3 s, and boxhand replaces
// the box at 11.4 s.
engine::Routine tempmanager::startpacking() {
  show(box, true);
  show(boxopenfake, false);
  StartMoving1 = true;
  co_await engine::WaitForSeconds{0.8};
  show(cash, true);
  if (engine::Animator* animator = anim.get()) animator->setBool("idle", false);
  co_await engine::WaitForSeconds{0.1};
  // Hiding the box does not clear StartMoving1, so it keeps gliding unseen until its path ends.
  show(box, false);
  show(boxhand, true);
}

void tempmanager::update() {
  if (StartMoving) moveTable();
  if (StartMoving1) moveBox();
}

void tempmanager::moveTable() {
  if (currentWayPoint >= static_cast<int>(wayPointList.size())) return;
  // Needed for the first point only; after that glideStep sets the target itself.
  if (!targetWayPoint) targetWayPoint = wayPointList[static_cast<std::size_t>(currentWayPoint)];
  moveanim();
}

void tempmanager::moveanim() {
  engine::GameObject* moving = table.get();
  if (!moving) return;
  // Scaled by the frame time, so the pace does not depend on the frame rate: speed 4 and a 0.02 s
  // frame give a step of 0.08.
  const float step = speed * static_cast<float>(world().time().deltaTime());
  if (glideStep(*moving, wayPointList, currentWayPoint, targetWayPoint, step)) return;
  StartMoving = false;
  moving->setActive(false);
}

void tempmanager::moveBox() {
  if (currentWayPoint1 >= static_cast<int>(wayPointList1.size())) return;
  if (!targetWayPoint1) targetWayPoint1 = wayPointList1[static_cast<std::size_t>(currentWayPoint1)];
  moveanimbox();
}

void tempmanager::moveanimbox() {
  engine::GameObject* moving = box.get();
  if (!moving) return;
  const float step = speed1 * static_cast<float>(world().time().deltaTime());
  // Only the flag is cleared here; startpacking hides the box by time, not by arrival.
  if (!glideStep(*moving, wayPointList1, currentWayPoint1, targetWayPoint1, step)) StartMoving1 = false;
}

void tempmanager::describe(engine::TypeDescriber<tempmanager>& d) {
  d.field("textcount", &tempmanager::textcount)
      .field("table", &tempmanager::table)
      .field("canvas", &tempmanager::canvas)
      .field("box", &tempmanager::box)
      .field("boxopenfake", &tempmanager::boxopenfake)
      .field("boxhand", &tempmanager::boxhand)
      .field("cash", &tempmanager::cash)
      .field("anim", &tempmanager::anim)
      .field("wayPointList", &tempmanager::wayPointList)
      .field("speed", &tempmanager::speed)
      .field("wayPointList1", &tempmanager::wayPointList1)
      .field("speed1", &tempmanager::speed1);
}

WOOLWOOD_COMPONENT(tempmanager)

}  // namespace workshop
