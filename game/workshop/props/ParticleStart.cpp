/*
 * Waits in a coroutine, then shows the effect if it is still there.
 */
#include "game/workshop/props/ParticleStart.h"

namespace workshop {

engine::Routine ParticleStart::showLater() {
  co_await engine::WaitForSeconds{2.0};
  if (engine::GameObject* effect = particleobj.get()) effect->setActive(true);
}

WOOLWOOD_COMPONENT(ParticleStart)

}  // namespace workshop
