#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"

namespace Generic::test {

// The real game scene, loaded from the source assets on a fresh in-memory save, played after the
// first-run introduction (which would otherwise hold the character).
class GamePlayScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::setCurrent(store);
    store->setInt("initTutorial", 1);
    world.setSceneSource(&loader);
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("GamePlay", error)) << error;
  }
  void TearDown() override { engine::PreferenceStore::setCurrent(nullptr); }
  // Plays `seconds` of game time in headless frames.
  void run(double seconds) {
    const double end = world.time().time() + seconds - 1e-9;
    while (world.time().time() < end) world.step(engine::Time::kHeadlessStep);
  }

  std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
  engine::SceneLoader loader{std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)};
  engine::World world;
};

}  // namespace Generic::test
