/*
 * Keeps the camera at a fixed offset from `target`, which onFocus replaces and backToPlayer sets
 * back to the player after a wait.
 */
#include "game/workshop/camera/cameraMovemnets.h"

namespace workshop {

void cameraMovemnets::lateUpdate() {
  // Only the position is written, never the rotation; without a target the camera stays where it
  // is.
  if (engine::Transform* followed = target.get()) transform().setPosition(followed->position() + offset);
}

void cameraMovemnets::onFocus(engine::Transform& newTarget) {
  target = &newTarget;
  startRoutine(backToPlayer());
}

engine::Routine cameraMovemnets::backToPlayer() {
  co_await engine::WaitForSeconds{kFocusSeconds};
  target = player;
}

void cameraMovemnets::describe(engine::TypeDescriber<cameraMovemnets>& d) {
  d.field("player", &cameraMovemnets::player)
      .field("target", &cameraMovemnets::target)
      .field("offset", &cameraMovemnets::offset);
}

WOOLWOOD_COMPONENT(cameraMovemnets)

}  // namespace workshop
