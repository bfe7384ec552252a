/*
 * Carries one product object along the waypoints and counts it as ready near the end.
 * StartStacking begins a trip, update moves the object each frame while StartMoving is set, and
 * emptyStack lowers the count and sends the object back to the first waypoint after kResetDelay.
 * StartMoving stays set from the start of a trip until that reset, which is what keeps CanTakeItem
 * false throughout.
 */
#include "game/workshop/containers/MachineStack.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace workshop {

namespace {
// Compared with a squared length, so it stands for a distance of 0.00001 units.
constexpr float kReachedSquared = 1e-10f;
constexpr double kStartPause = 0.3;
constexpr double kResetDelay = 0.5;
}  // namespace

void MachineStack::update() {
  if (StartMoving) moveObject();
  // Both terms are needed: between the pickup and the reset the count is already 0 while the
  // object has not gone back yet.
  CanTakeItem = CurrentNumberOfitems == 0 && !StartMoving;
}

void MachineStack::StartStacking() {
  startRoutine(tryGenerateItem());
  engine::Log::info("Started Stacking");
}

engine::Routine MachineStack::tryGenerateItem() {
  // A request made while the output is full or within kStartPause of the last start is dropped,
  // not queued.
  if (CurrentNumberOfitems < NumberOfItemsToGenerate && GenerateNewItem && !generating) {
    generating = true;
    GenerateNewItem = false;
    startRoutine(runGenerateAnimation());
  }
  co_return;
}

engine::Routine MachineStack::runGenerateAnimation() {
  const int room = NumberOfItemsToGenerate - CurrentNumberOfitems;
  if (room > 0) {
    StartMoving = true;
    CurrentTableOut = room - 1;
  }
  co_await engine::WaitForSeconds{kStartPause};
  generating = false;
  GenerateNewItem = true;
}

void MachineStack::moveObject() {
  if (currentWayPoint >= static_cast<int>(wayPointList.size())) return;
  if (!targetWayPoint) targetWayPoint = wayPointList[static_cast<std::size_t>(currentWayPoint)];
  moveanim();
}

void MachineStack::moveanim() {
  engine::GameObject* product = Tables.get();
  engine::Transform* target = targetWayPoint.get();
  if (!product || !target) return;
  engine::Transform& at = product->transform();
  const engine::Vec3 to = target->position();
  const engine::Vec3 gap = to - at.position();
  const float step = speed * static_cast<float>(world().time().deltaTime());
  const float distance = glm::length(gap);
  // Landing exactly on the target when it is within one step prevents overshooting, and it also
  // covers a gap of 0, which would otherwise be divided by. At speed 4 and a frame of 0.02 s the
  // step is 0.08, so a gap of 0.05 is closed at once.
  at.setPosition(distance <= step ? to : at.position() + gap / distance * step);
  const engine::Vec3 left = to - at.position();
  const int last = static_cast<int>(wayPointList.size()) - 1;
  if (glm::dot(left, left) >= kReachedSquared || currentWayPoint >= last) return;
  ++currentWayPoint;
  targetWayPoint = wayPointList[static_cast<std::size_t>(currentWayPoint)];
  // With 4 waypoints, arriving at index 2 moves the index on to 3 and counts the product; the
  // object then travels to the last point without being counted again. A list of fewer than two
  // waypoints never gets here.
  if (currentWayPoint == last) ++CurrentNumberOfitems;
}

void MachineStack::startEmptyStackAnimation() { startRoutine(emptyStackAnimation()); }

engine::Routine MachineStack::emptyStackAnimation() {
  co_await engine::WaitForSeconds{kResetDelay};
  // Cleared together with the index, otherwise update would carry the object off again right after
  // it was put back.
  StartMoving = false;
  currentWayPoint = 0;
  targetWayPoint = wayPointList.empty() ? engine::Ref<engine::Transform>() : wayPointList.front();
  if (engine::GameObject* product = Tables.get())
    if (engine::Transform* first = targetWayPoint.get()) product->transform().setPosition(first->position());
}

void MachineStack::emptyStack(int toEmpty) {
  CurrentNumberOfitems -= toEmpty;
  startEmptyStackAnimation();
}

void MachineStack::describe(engine::TypeDescriber<MachineStack>& d) {
  d.field("typeOfObjectContaining", &MachineStack::typeOfObjectContaining)
      .field("typeOfMaterialContaining", &MachineStack::typeOfMaterialContaining)
      .field("typeOfObjectContainingToTake", &MachineStack::typeOfObjectContainingToTake)
      .field("typeOfMaterialContainingToTake", &MachineStack::typeOfMaterialContainingToTake)
      .field("GenerateNewItem", &MachineStack::GenerateNewItem)
      .field("CanTakeItem", &MachineStack::CanTakeItem)
      .field("generating", &MachineStack::generating)
      .field("StartMoving", &MachineStack::StartMoving)
      .field("CanPickItem", &MachineStack::CanPickItem)
      .field("CurrentNumberOfitems", &MachineStack::CurrentNumberOfitems)
      .field("NumberOfItemsToGenerate", &MachineStack::NumberOfItemsToGenerate)
      .field("CurrentTableOut", &MachineStack::CurrentTableOut)
      .field("Tables", &MachineStack::Tables)
      .field("wayPointList", &MachineStack::wayPointList)
      .field("currentWayPoint", &MachineStack::currentWayPoint)
      .field("targetWayPoint", &MachineStack::targetWayPoint)
      .field("speed", &MachineStack::speed)
      .method("StartStacking", &MachineStack::StartStacking)
      .method("emptyStack", &MachineStack::emptyStack);
}

WOOLWOOD_COMPONENT(MachineStack)

}  // namespace workshop
