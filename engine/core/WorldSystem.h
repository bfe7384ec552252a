#pragma once

namespace engine {

class GameObject;
class World;

// A world-wide engine service (physics, navigation, tweens, animation, interface) that takes part
// in the frame loop. Each hook runs at its place in the frame; see the lifecycle page in docs/.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;

  virtual void input(World&) {}                     // platform input and the pointer dispatcher
  virtual void fixedStep(World&, double /*dt*/) {}  // bodies, then trigger contacts
  virtual void navigation(World&) {}
  virtual void tweens(World&) {}
  virtual void animation(World&) {}
  // An object is about to be freed (after its destruction calls): drop anything tied to it.
  virtual void objectDestroyed(World&, GameObject&) {}
  // The scene is about to be torn down for another.
  virtual void sceneUnloading(World&) {}
};

}  // namespace engine
