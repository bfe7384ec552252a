/*
 * Splits the motion by time since activation: nothing before kDelay, a straight slide until
 * kSlideEnds, then glideToPlace with speed set to zero.
 */
#include "game/workshop/movers/TableMain.h"

#include "game/workshop/WorkshopMath.h"

namespace workshop {

void TableMain::step(double sinceActive, float dt) {
  if (sinceActive < kDelay) return;
  if (sinceActive < kSlideEnds) {
    transform().setPosition(moveTowards(transform().position(), inPlaceSpace(targetpos), speed * dt));
    return;
  }
  speed = 0;
  glideToPlace(dt);
}

WOOLWOOD_COMPONENT(TableMain)

}  // namespace workshop
