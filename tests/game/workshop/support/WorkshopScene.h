#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"

namespace workshop::test {

// The real Workshop scene from the source assets, on an in-memory save that outlives reloads, with
// the game's random numbers seeded so that a run can be repeated frame for frame.
class WorkshopScene : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 12;

  void SetUp() override {
    engine::PreferenceStore::setCurrent(store);
    engine::Random::global().seed(kSeed);
    world.setSceneSource(&loader);
  }
  void TearDown() override { engine::PreferenceStore::setCurrent(nullptr); }
  void load(const std::string& scene = "Workshop") {
    std::string error;
    ASSERT_TRUE(world.loadSceneNow(scene, error)) << error;
  }
  void run(double seconds) {
    const double end = world.time().time() + seconds - 1e-9;
    while (world.time().time() < end) world.step(engine::Time::kHeadlessStep);
  }
  engine::GameObject& object(const std::string& path) {
    engine::GameObject* found = world.find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  template <class T>
  T& component(const std::string& path) {
    T* found = object(path).getComponent<T>();
    if (!found) throw std::runtime_error("no such component on " + path);
    return *found;
  }
  // Where the scene's object stands, at floor height.
  engine::Vec3 ground(const std::string& path) {
    engine::Vec3 at = object(path).transform().position();
    at.y = 0;
    return at;
  }

  std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
  engine::SceneLoader loader{std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)};
  engine::World world;
};

}  // namespace workshop::test
