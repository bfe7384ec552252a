// Floors, obstacles and agents written in a scene file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/nav/NavScene.h"

namespace engine::testing {
namespace {

// The walker comes first in the file, standing above the floor: its floor is not there yet when
// it is switched on.
constexpr const char* kYard = R"({
  "objects": [
    { "name": "Walker", "position": [-6, 1, 0],
      "components": [ { "type": "NavAgent", "speed": 2, "acceleration": 4, "angularSpeed": 360,
                        "radius": 0.4, "stoppingDistance": 0, "avoidancePriority": 10,
                        "updateRotation": false } ] },
    { "name": "Floor", "position": [0, 0, 0],
      "components": [ { "type": "NavSurface", "size": [16, 12], "cellSize": 0.2 } ] },
    { "name": "Crate", "position": [0, 0.5, 0],
      "components": [ { "type": "NavObstacle", "size": [1, 1, 6], "center": [0, 0, 0] } ] }
  ]
})";

// Runs the whole path from JSON text to a finished walk: the scene is written to a temporary
// folder, loaded by name, checked field by field, then stepped until the agent arrives.
TEST(NavSceneFile, AgentFloorAndObstacleLoadFromAScene) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "woolwood-nav-scene-test";
  // An ASSERT that fails returns before the clean-up at the end, so leftovers of an earlier run
  // are removed first.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "prefabs");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // loader reads it.
  std::ofstream(root / "scenes" / "Yard.json") << kYard;

  SceneLoader loader(root);
  World world;
  world.setSceneSource(&loader);
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("Yard", error)) << error;
  NavAgent* agent = world.find("Walker")->getComponent<NavAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->speed, 2.0f);
  EXPECT_EQ(agent->acceleration, 4.0f);
  EXPECT_EQ(agent->radius, 0.4f);
  EXPECT_EQ(agent->priority(), 10);
  EXPECT_FALSE(agent->updateRotation);
  EXPECT_EQ(world.find("Floor")->getComponent<NavSurface>()->cellSize, 0.2f);
  EXPECT_EQ(world.find("Crate")->getComponent<NavObstacle>()->size, Vec3(1, 1, 6));

  world.step(kNavFrame);
  EXPECT_EQ(agent->transform().position(), Vec3(-6, 0, 0)) << "placed on the floor in the first frame";
  ASSERT_TRUE(agent->setDestination(Vec3(6, 0, 0)));
  // The straight line is 12 long. The crate reaches z = 3 either way, so even a path touching its
  // corners takes 2 * sqrt(5.5² + 3²) + 1, about 13.5.
  EXPECT_GT(agent->remainingDistance(), 12.5f) << "round the crate";
  NavScene scene(world);
  // Running out of the 15 seconds is not an error here; the distance check below catches a walker
  // that never arrived.
  scene.run(15, [&] { return !agent->hasPath(); });
  EXPECT_LT(glm::length(agent->transform().position() - Vec3(6, 0, 0)), 0.2f);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine::testing
