// Animators, sounds and effects described in scene files: designer values and event bindings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/core/Probe.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// Each test writes its own scene files and then loads or validates them. Members are destroyed in
// reverse order, so the world goes before the loader it points to, and the directory goes last.
class SceneServices : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(assets.path() / "scenes");
    std::filesystem::create_directories(assets.path() / "prefabs");
  }
  void write(const std::string& relative, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // loader reads it. The folder must exist already, as ofstream creates none.
    std::ofstream(assets.path() / relative) << text;
  }
  void load(const std::string& scene) {
    loader = std::make_unique<SceneLoader>(assets.path());
    world.setSceneSource(loader.get());
    std::string error;
    // A failed ASSERT here leaves only load, not the test that called it.
    ASSERT_TRUE(world.loadSceneNow(scene, error)) << error;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  test::TempDirectory assets;
  std::unique_ptr<SceneLoader> loader;
  World world;
};

TEST_F(SceneServices, AnimationEventBoundInATemplateCallsItsCopysBehaviour) {
  write("prefabs/Crate.json", R"({ "object": {
    "name": "Crate",
    "components": [
      { "type": "Animator", "controller": "Box",
        "events": [ { "state": "Close", "time": 0.5, "method": "Ping" } ] },
      { "type": "Probe" } ],
    "children": [ { "name": "Lid" } ] } })");
  write("scenes/Shop.json", R"({ "objects": [ { "prefab": "Crate", "name": "Box1" } ] })");
  load("Shop");
  GameObject* box = world.find("Box1");
  ASSERT_NE(box, nullptr);
  auto* animator = box->getComponent<Animator>();
  ASSERT_EQ(animator->events.size(), 1u);
  EXPECT_EQ(animator->events[0].method, "Ping");
  GameObject& copy = world.instantiate(*box);
  // Only the copy is triggered, so a binding that still pointed at Box1 would show up in the wrong
  // probe.
  copy.getComponent<Animator>()->setTrigger("close_box");
  // The clip lasts 0.5 s, which is 30 frames; one more leaves a margin.
  run(31);
  EXPECT_EQ(copy.getComponent<testing::Probe>()->calls, 1);
  EXPECT_EQ(box->getComponent<testing::Probe>()->calls, 0) << "the original's box stayed open";
  EXPECT_EQ(copy.getComponent<Animator>()->stateName(), "Closed");
}

TEST_F(SceneServices, SoundAndEffectsStartWithTheScene) {
  write("scenes/Yard.json", R"({ "objects": [
    { "name": "Music", "components": [ { "type": "AudioSource", "clip": "music", "loop": true, "volume": 0.4 } ] },
    { "name": "Dust", "components": [ { "type": "ParticleEmitter", "burst": 6, "rate": 0, "colour": "#ff8000" } ] },
    { "name": "Guide", "components": [ { "type": "LineRenderer", "points": [[0, 0, 0], [0, 0, 3]], "width": 0.3 } ] }
  ] })");
  // No frame is run after loading, so everything checked below comes from the load itself.
  load("Yard");
  auto* music = world.find("Music")->getComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying()) << "play when enabled, at the scene's enable calls";
  EXPECT_FLOAT_EQ(music->volume, 0.4f);
  auto* dust = world.find("Dust")->getComponent<ParticleEmitter>();
  // With rate 0, the six particles can come only from the burst.
  EXPECT_EQ(dust->particleCount(), 6u);
  // Hex 80 is 128, so green is 128/255, about 0.502.
  EXPECT_FLOAT_EQ(dust->colour.g, 128.0f / 255.0f);
  auto* guide = world.find("Guide")->getComponent<LineRenderer>();
  EXPECT_FLOAT_EQ(guide->length(), 3.0f);
  EXPECT_FLOAT_EQ(guide->width, 0.3f);
}

TEST_F(SceneServices, BadServiceFieldsAreSceneFaults) {
  write("scenes/Broken.json", R"({ "objects": [
    { "name": "Tree", "components": [ { "type": "Animator", "events": [ { "state": "Grow", "time": "late" } ] } ] }
  ] })");
  SceneLoader validator(assets.path());
  // Validation needs no world and returns the faults as texts. The one wrong value, a word where
  // time needs a number, must give exactly one.
  const std::vector<std::string> faults = validator.validateScene("Broken");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_THAT(faults[0], ::testing::HasSubstr("component Animator"));
  EXPECT_THAT(faults[0], ::testing::HasSubstr("expected a number"));
}

}  // namespace
}  // namespace engine
