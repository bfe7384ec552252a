/*
 * Builds small navigation worlds for tests and plays them. Each builder creates one object, places
 * it and adds the component that gives it its role; run then steps the world in equal frames until
 * a condition holds or the time is up.
 */
#include "tests/engine/nav/NavScene.h"

#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"

namespace engine::testing {

GameObject& NavScene::floor(Vec3 centre, Vec2 size, const std::string& name) {
  GameObject& object = world_.createObject(name);
  object.transform().setPosition(centre);
  object.addComponent<NavSurface>()->size = size;
  return object;
}

GameObject& NavScene::crate(Vec3 centre, Vec3 size, const std::string& name) {
  GameObject& object = world_.createObject(name);
  // The given centre is that of the base: a crate 1 high at y = 0 gets its middle at 0.5.
  object.transform().setPosition(Vec3(centre.x, centre.y + size.y / 2, centre.z));
  object.addComponent<NavObstacle>()->size = size;
  return object;
}

NavAgent& NavScene::agent(Vec3 position, const std::string& name) {
  GameObject& object = world_.createObject(name);
  object.transform().setPosition(position);
  return *object.addComponent<NavAgent>();
}

int NavScene::run(double seconds, const std::function<bool()>& done, const std::function<void()>& each) {
  const int frames = static_cast<int>(seconds / kNavFrame + 0.5);
  for (int frame = 1; frame <= frames; ++frame) {
    world_.step(kNavFrame);
    // Called before done, so the final frame is observed too.
    if (each) each();
    if (done && done()) return frame;
  }
  return frames;
}

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace engine::testing
