#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/view/Camera.h"

// The game scene's camera on the recorded first visit: the player walks from the shop to the log
// heap, the bin, the cash box and the sheep meadow, and stays on the same spot of the screen.
namespace Generic {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = WOOLWOOD_SOURCE_ASSETS;
const fs::path kRecording = kAssets.parent_path() / "tests" / "game" / "replays" / "FirstVisit.jsonl";

TEST(GamePlayFraming, ThePlayerKeepsItsPlaceOnScreenWhileWalking) {
  auto store = std::make_shared<engine::MemoryPreferenceStore>();
  engine::PreferenceStore::setCurrent(store);
  store->setInt("initTutorial", 1);  // past the introduction, the stick steers at once
  engine::SceneLoader loader{kAssets};
  engine::World world;
  world.setSceneSource(&loader);
  std::string error;
  auto replay = engine::InputReplay::load(kRecording, error);
  ASSERT_TRUE(replay) << error;
  engine::Input::of(world).replayFrom(std::move(replay));
  ASSERT_TRUE(world.loadSceneNow("GamePlay", error)) << error;
  engine::GameObject* player = world.find("Player");
  ASSERT_NE(player, nullptr);
  const engine::Vec3 home = player->transform().position();

  const engine::Vec2 screen = engine::Input::of(world).screenSize();
  auto onScreen = [&] {
    const engine::Camera* eye = engine::Camera::main(world);
    return eye->worldToScreenPoint(player->transform().position(), screen);
  };
  world.step(engine::Time::kHeadlessStep);
  const engine::Vec3 first = onScreen();
  ASSERT_GT(first.z, 0) << "the player is in front of the camera";
  ASSERT_GT(first.y, 0);
  ASSERT_LT(first.y, screen.y);
  float walked = 0;
  while (world.time().time() < 10) {
    world.step(engine::Time::kHeadlessStep);
    walked = std::max(walked, glm::distance(player->transform().position(), home));
    const engine::Vec3 now = onScreen();
    ASSERT_NEAR(now.x, first.x, 1.0f) << "at " << world.time().time() << " s";
    ASSERT_NEAR(now.y, first.y, 1.0f) << "at " << world.time().time() << " s";
  }
  EXPECT_GT(walked, 6) << "the visit crosses the site";
  EXPECT_EQ(engine::Camera::main(world)->fieldOfView, 24.5f);
  engine::PreferenceStore::setCurrent(nullptr);
}

}  // namespace
}  // namespace Generic
