// The renderer's scene data as designers write it in scene files.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/view/Camera.h"
#include "engine/view/DirectionalLight.h"
#include "engine/view/MeshLook.h"
#include "engine/view/WorldLabel.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

class ViewComponentsTest : public ::testing::Test {
 protected:
  ViewComponentsTest() {
    // The process id and test name keep runs in parallel, and tests within one run, out of each
    // other's folders.
    root_ = std::filesystem::temp_directory_path() /
            ("woolwood-view-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "prefabs");
  }
  // Runs after a failed assertion too, so no scene files are left behind.
  ~ViewComponentsTest() override { std::filesystem::remove_all(root_); }
  // Replaces the scene that the tests load as "View". The temporary stream closes the file before
  // the loader reads it.
  void scene(const std::string& text) { std::ofstream(root_ / "scenes/View.json") << text; }

  std::filesystem::path root_;
};

TEST_F(ViewComponentsTest, SceneFilesSetEveryDesignerField) {
  scene(R"({ "objects": [
    { "name": "Sheep", "components": [ { "type": "MeshLook", "shape": "Capsule", "color": "#ff8000",
                                         "size": [0.6, 1.2, 0.6], "castsBlobShadow": true } ] },
    { "name": "Eye", "components": [ { "type": "Camera", "fieldOfView": 24.5, "nearClip": 0.5,
                                       "farClip": 200, "clearColor": [0.1, 0.2, 0.3] } ] },
    { "name": "Sun", "rotation": [90, 0, 0],
      "components": [ { "type": "DirectionalLight", "intensity": 0.8, "ambient": [0.2, 0.2, 0.2] } ] },
    { "name": "Price", "components": [ { "type": "WorldLabel", "text": "750", "size": 0.8,
                                         "background": "#00000080", "billboard": false } ] }
  ] })");
  SceneLoader loader(root_);
  World world;
  // The world is given a pointer to the loader. Declared after it, the world is destroyed first
  // and never outlives its source.
  world.setSceneSource(&loader);
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("View", error)) << error;

  const auto* look = world.find("Sheep")->getComponent<MeshLook>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->shape, MeshShape::Capsule);
  // The hex pair 80 is 128, so green is 128 / 255, about 0.502. With no fourth pair, alpha becomes
  // 1.
  EXPECT_EQ(look->color, (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(look->size, Vec3(0.6f, 1.2f, 0.6f));
  EXPECT_TRUE(look->castsBlobShadow);

  // The scene tags no camera, so this relies on the fallback to an untagged one.
  const Camera* camera = Camera::main(world);
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 24.5f);
  EXPECT_FLOAT_EQ(camera->farClip, 200.0f);

  const DirectionalLight* sun = DirectionalLight::main(world);
  ASSERT_NE(sun, nullptr);
  // A turn of 90 degrees about X takes the forward axis from +Z to -Y, hence a y of -1.
  EXPECT_NEAR(sun->direction().y, -1.0f, 1e-5f) << "tilted 90 degrees down, the sun shines straight down";

  const auto* label = world.find("Price")->getComponent<WorldLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "750");
  EXPECT_FALSE(label->billboard);
  // In the eight-digit form the last pair is alpha: 80 gives 128 / 255, a half-transparent black.
  EXPECT_NEAR(label->background.a, 128 / 255.0f, 1e-6f);
}

TEST_F(ViewComponentsTest, AnUnknownShapeIsRefusedNamingTheShapesThereAre) {
  scene(
      R"({ "objects": [ { "name": "Rock", "components": [ { "type": "MeshLook", "shape": "Pyramid" } ] } ] })");
  SceneLoader loader(root_);
  // Validation needs no world: it returns the problems as text, one entry for each.
  const std::vector<std::string> faults = loader.validateScene("View");
  ASSERT_EQ(faults.size(), 1u);
  // The message has to lead a designer from object to component to field, then quote the bad value
  // and list the names that would work.
  EXPECT_THAT(faults[0], HasSubstr("object 'Rock', component MeshLook, field 'shape'"));
  EXPECT_THAT(faults[0], HasSubstr("Pyramid"));
  EXPECT_THAT(faults[0], HasSubstr("Box, Cylinder, Cone, Sphere, Capsule, Plane, Quad"));
}

}  // namespace
}  // namespace engine::testing
