/*
 * Boots the controller in a bare world and checks what one start leaves behind. The fixture first
 * installs an empty in-memory preference store and a scene source that counts requests for the
 * game scene, then a test creates the controller and steps the world in 1/60 s frames. Results are
 * read from that count, the "firstPlay" key and the "new_user" tally. The last test also drives a
 * LoadingScript, first by hand and then through a boot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/startup/LoadingScript.h"
#include "game/startup/VantrelController.h"

namespace Generic {
namespace {

// Counts how often the game scene is asked for; builds nothing.
class CountingScenes : public engine::SceneSource {
 public:
  // Any name gets an empty but non-null scene and the error text stays untouched, so a load never
  // fails here; requests for other scenes are not counted.
  std::shared_ptr<engine::PreparedScene> prepare(const std::string& name, std::string&) override {
    if (name == VantrelController::kGameScene) ++prepared;
    return std::make_shared<engine::PreparedScene>();
  }
  bool build(engine::World&, const engine::PreparedScene&, std::string&) override { return true; }
  int prepared = 0;
};

class Boot : public ::testing::Test {
 protected:
  // Runs anew for each test, so a "firstPlay" key written by one boot cannot turn the next test
  // into a later start.
  Boot() {
    engine::PreferenceStore::setCurrent(std::make_shared<engine::MemoryPreferenceStore>());
    world.setSceneSource(&scenes);
  }

  // One boot: the controller starts the SDK, which reports ready after its delay.
  VantrelController& boot() {
    controller = world.createObject("Boot").addComponent<VantrelController>();
    // 120 frames are 2 s of world time, which has to cover both the SDK's delay and the scene
    // load.
    for (int frame = 0; frame < 120; ++frame) world.step(1.0 / 60);
    return *controller;
  }

  // Declared before the world, which holds a pointer to it, and therefore destroyed after it.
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
  // Ten further frames give a second load time to show up in the count.
  for (int frame = 0; frame < 10; ++frame) world.step(1.0 / 60);
  EXPECT_EQ(scenes.prepared, 1);
  EXPECT_EQ(engine::Analytics::of(world).count("new_user"), 1);
}

TEST_F(Boot, ALaterStartSendsNoNewUserEvent) {
  // The stored value is 0, yet this must count as an earlier run.
  engine::PreferenceStore::current().setInt("firstPlay", 0);
  boot();
  EXPECT_EQ(scenes.prepared, 1);
  EXPECT_EQ(engine::Analytics::of(world).count("new_user"), 0);
}

// The bar shows the progress as it is and the label the whole percentage below it, from "Loading..0%"
// at the start through each progress the loading reports.
TEST_F(Boot, TheLoadingBarFollowsTheProgressAndTheLabelTruncatesItsPercentage) {
  engine::GameObject& object = world.createObject("Loader");
  auto& bar = *object.addComponent<LoadingScript>();
  bar.loadintext = world.createObject("Label").addComponent<engine::UiText>();
  bar.fillImage = world.createObject("Fill").addComponent<engine::UiImage>();
  struct Case {
    float progress;
    const char* label;
  };
  // 0.899 tells truncation from rounding: 89.9 must give 89, not 90. 0.45f is stored just below
  // 0.45; multiplied by 100 in float it rounds to 45, while in double it would stay at 44.9999988
  // and truncate to 44.
  for (const Case& c :
       {Case{0.0f, "Loading..0%"}, Case{0.45f, "Loading..45%"}, Case{0.5f, "Loading..50%"},
        Case{0.899f, "Loading..89%"}, Case{0.999f, "Loading..99%"}, Case{1.0f, "Loading..100%"}}) {
    SCOPED_TRACE(c.progress);
    bar.UpdateUI(c.progress);
    EXPECT_EQ(bar.loadintext->text, c.label);
    EXPECT_FLOAT_EQ(bar.fillImage->fillAmount, c.progress);
  }

  // Leaves the label at 70%, so the return to 0% below can only come from the boot.
  bar.UpdateUI(0.7f);
  engine::GameObject& boot = world.createObject("Boot");
  // Kept inactive until loadinScript is set, so the controller does not start without its bar.
  boot.setActive(false);
  boot.addComponent<VantrelController>()->loadinScript = &bar;
  boot.setActive(true);
  EXPECT_EQ(bar.loadintext->text, "Loading..0%") << "the bar starts empty once the SDK is asked to start";
  // The boot scene goes when the game scene is in.
  engine::Ref<engine::UiText> label = bar.loadintext;
  std::vector<std::string> shown;
  for (int frame = 0; frame < 120 && label; ++frame) {
    // Repeated texts are dropped, which lets the check below demand a strict rise.
    if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
    world.step(1.0 / 60);
  }
  ASSERT_EQ(scenes.prepared, 1);
  EXPECT_GT(shown.size(), 1u) << "the label moved with the loading";
  // substr(9) cuts off "Loading.." and stoi stops at the percent sign, so "Loading..45%" compares
  // as 45.
  for (std::size_t i = 1; i < shown.size(); ++i)
    EXPECT_LT(std::stoi(shown[i - 1].substr(9)), std::stoi(shown[i].substr(9))) << "it only goes up";
}

}  // namespace
}  // namespace Generic
