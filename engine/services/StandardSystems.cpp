/*
 * Calls each service's `of` on the world in a fixed sequence and drops the returned references.
 * TweenSystem's `of`, for one, adds the system only when the world has none yet, so a second run
 * adds no duplicate of it.
 */
#include "engine/services/StandardSystems.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSimulation.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/PointerDispatcher.h"

namespace engine {

void installStandardSystems(World& world) {
  Input::of(world);
  PointerDispatcher::of(world);
  PublisherSdk::of(world);
  PhysicsSystem::of(world);
  NavigationSystem::of(world);
  TweenSystem::of(world);
  AnimatorSystem::of(world);
  ParticleSimulation::of(world);
  AudioMixer::of(world);
  Haptics::of(world);
  Analytics::of(world);
}

}  // namespace engine
