/*
 * Plays a scene inside the test process in fixed steps, so that a test can ask where things stand
 * in the picture the program draws from the same setup. The constructor prepares and loads the
 * world, playTo advances it, and the queries project world points through the main camera of that
 * moment. The preference store and the random generator are global, so two twins alive at once
 * would disturb each other.
 */
#include "tests/render/SceneTwin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/WorldSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/view/Camera.h"

namespace render::testing {

SceneTwin::SceneTwin(Setup setup)
    : setup_(std::move(setup)), loader_(std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)) {
  // As the program starts: its save, then its seed, then the world's services and the scene.
  engine::PreferenceStore::setCurrent(setup_.save ? setup_.save
                                                  : std::make_shared<engine::MemoryPreferenceStore>());
  // Seeded before the world is prepared, so that random draws during setup and loading already
  // come from this seed.
  engine::Random::global() = setup_.seed ? engine::Random(*setup_.seed) : engine::Random();
  options_.scene = setup_.scene;
  options_.seed = setup_.seed;
  options_.autoplay = setup_.autoplay;
  options_.replayInput = setup_.replay.string();
  options_.windowWidth = setup_.width;
  options_.windowHeight = setup_.height;
  world_.setSceneSource(&loader_);
  std::string error;
  // EXPECT rather than ASSERT, which cannot return from a constructor: a failed load is recorded
  // and the twin still exists.
  EXPECT_TRUE(woolwood::prepareWorld(world_, options_, error)) << error;
  EXPECT_TRUE(world_.loadSceneNow(setup_.scene, error)) << error;
  // A screenshot run lays the interface out for the picture from its first frame on.
  engine::Input::of(world_).setScreenSize(screenSize());
}

SceneTwin::~SceneTwin() { engine::PreferenceStore::setCurrent(nullptr); }

void SceneTwin::playTo(double seconds) {
  // Counted from the scene's start and rounded to whole steps, so a quotient of 4.9999 still means
  // 5 frames. A moment already reached plays nothing.
  const long frames = std::lround(seconds / engine::Time::kHeadlessStep);
  while (frames_ < frames) step();
}

void SceneTwin::step() {
  world_.step(engine::Time::kHeadlessStep);
  ++frames_;
}

// Multiplied from the frame count rather than summed, so rounding errors do not build up.
double SceneTwin::at() const { return static_cast<double>(frames_) * engine::Time::kHeadlessStep; }

const engine::Camera& SceneTwin::camera() const {
  const engine::Camera* camera = engine::Camera::main(world_);
  // A reference has to be returned, so a missing camera ends the test by exception.
  if (!camera) throw std::runtime_error("scene '" + setup_.scene + "' has no camera");
  return *camera;
}

engine::Vec2 SceneTwin::pixel(engine::Vec3 at) const {
  const engine::Vec3 p = camera().worldToScreenPoint(at, screenSize());
  return {p.x, p.y};
}

bool SceneTwin::inFrame(engine::Vec3 at, float margin) const {
  const engine::Vec3 p = camera().worldToScreenPoint(at, screenSize());
  // The depth test rejects points behind the camera, which can still project inside the picture.
  // With a width of 360 and a margin of 20, x runs from 20 to just under 340.
  return p.z > 0 && p.x >= margin && p.y >= margin && p.x < static_cast<float>(setup_.width) - margin &&
         p.y < static_cast<float>(setup_.height) - margin;
}

engine::Vec3 SceneTwin::position(const std::string& path) const {
  const engine::GameObject* object = world_.find(path);
  if (!object) {
    // Records the failure and returns the origin, so the test runs on with a placeholder position.
    ADD_FAILURE() << "no object '" << path << "' in scene '" << setup_.scene << "'";
    return engine::Vec3(0.0f);
  }
  return object->transform().position();
}

std::string SceneTwin::programArguments() const {
  std::ostringstream arguments;
  arguments << "--scene " << setup_.scene << " --window " << setup_.width << "x" << setup_.height;
  // Tests whether a seed is present, so a seed of 0 is passed too. The save is not among these
  // arguments; the caller has to supply it.
  if (setup_.seed) arguments << " --seed " << *setup_.seed;
  if (setup_.autoplay) arguments << " --autoplay";
  if (!setup_.replay.empty()) arguments << " --replay-input " << setup_.replay.string();
  return arguments.str();
}

}  // namespace render::testing
