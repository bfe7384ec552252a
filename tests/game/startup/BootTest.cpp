#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/startup/VantrelController.h"

namespace Generic {
namespace {

// Counts how often the game scene is asked for; builds nothing.
class CountingScenes : public engine::SceneSource {
 public:
  std::shared_ptr<engine::PreparedScene> prepare(const std::string& name, std::string&) override {
    if (name == VantrelController::kGameScene) ++prepared;
    return std::make_shared<engine::PreparedScene>();
  }
  bool build(engine::World&, const engine::PreparedScene&, std::string&) override { return true; }
  int prepared = 0;
};

class Boot : public ::testing::Test {
 protected:
  Boot() {
    engine::PreferenceStore::setCurrent(std::make_shared<engine::MemoryPreferenceStore>());
    world.setSceneSource(&scenes);
  }

  // One boot: the controller starts the SDK, which reports ready after its delay.
  VantrelController& boot() {
    controller = world.createObject("Boot").addComponent<VantrelController>();
    for (int frame = 0; frame < 120; ++frame) world.step(1.0 / 60);
    return *controller;
  }

  CountingScenes scenes;
  engine::World world;
  VantrelController* controller = nullptr;
};

TEST_F(Boot, MarksTheFirstRunAndLoadsTheGameOnce) {
  boot();
  EXPECT_TRUE(engine::PublisherSdk::of(world).isInitialized());
  EXPECT_EQ(scenes.prepared, 1);
  EXPECT_TRUE(engine::PreferenceStore::current().hasKey("firstPlay"));
  EXPECT_EQ(engine::Analytics::of(world).count("new_user"), 1);
}

TEST_F(Boot, AReadyCallReportedTwiceLoadsTheGameOnce) {
  engine::GameObject& object = world.createObject("Boot");
  VantrelController& booting = *object.addComponent<VantrelController>();
  world.step(1.0 / 60);
  booting.OnSdkReady();
  // The second report comes while the game scene is loading.
  world.step(1.0 / 60);
  world.step(1.0 / 60);
  booting.OnSdkReady();
  for (int frame = 0; frame < 10; ++frame) world.step(1.0 / 60);
  EXPECT_EQ(scenes.prepared, 1);
  EXPECT_EQ(engine::Analytics::of(world).count("new_user"), 1);
}

TEST_F(Boot, ALaterStartSendsNoNewUserEvent) {
  engine::PreferenceStore::current().setInt("firstPlay", 0);
  boot();
  EXPECT_EQ(scenes.prepared, 1);
  EXPECT_EQ(engine::Analytics::of(world).count("new_user"), 0);
}

}  // namespace
}  // namespace Generic
