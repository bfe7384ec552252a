/*
 * Turns the transforms under an object into line and sphere shapes, rebuilding both of its point
 * lists on each enabled call.
 */
#include "game/Generic/ShowWaypointPositions.h"

namespace Generic {

namespace {
void collect(engine::Transform& at, std::vector<engine::Ref<engine::Transform>>& into) {
  // The parent goes in before its children: A with child A1, then B, gives object, A, A1, B, and
  // so the path A, A1, B.
  into.emplace_back(&at);
  for (engine::Transform* child : at.children())
    if (child) collect(*child, into);
}
}  // namespace

std::vector<ShowWaypointPositions::Gizmo> ShowWaypointPositions::OnDrawGizmos() {
  std::vector<Gizmo> shapes;
  if (!enable) return shapes;
  theArray.clear();
  collect(transform(), theArray);
  path_objs.clear();
  for (const engine::Ref<engine::Transform>& point : theArray)
    if (point.get() != &transform()) path_objs.push_back(point);
  // Starting at 1 pairs each point with its predecessor: three points give two shapes, none or one
  // give none.
  for (std::size_t i = 1; i < path_objs.size(); ++i)
    shapes.push_back({path_objs[i - 1]->position(), path_objs[i]->position(), kSphereRadius, rayColor});
  return shapes;
}

void ShowWaypointPositions::describe(engine::TypeDescriber<ShowWaypointPositions>& d) {
  d.field("rayColor", &ShowWaypointPositions::rayColor)
      .field("path_objs", &ShowWaypointPositions::path_objs)
      .field("theArray", &ShowWaypointPositions::theArray)
      .field("enable", &ShowWaypointPositions::enable);
}

WOOLWOOD_COMPONENT(ShowWaypointPositions)

}  // namespace Generic
