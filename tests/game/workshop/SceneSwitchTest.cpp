/*
 * Goes from the site to the workshop and back by pressing each scene's own button, and checks that
 * neither save is lost. The fixture's one store outlives each scene load, so an unlock written
 * into it while the workshop runs has no effect at first and shows up on the next visit.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "game/workshop/containers/DropMachine.h"
#include "tests/game/workshop/support/WorkshopScene.h"

namespace workshop {
namespace {

class SceneSwitch : public test::WorkshopScene {
 protected:
  // A failed ASSERT here returns from click() only and the test goes on, so callers check the
  // scene name themselves.
  void click(const char* path) {
    engine::UiButton* button = object(path).getComponent<engine::UiButton>();
    ASSERT_NE(button, nullptr) << path;
    button->onPointerClick(engine::PointerEventData{});
    run(0.05);
  }
};

TEST_F(SceneSwitch, TheSiteOpensTheWorkshopAndTheWorkshopReturnsWithEitherSaveKept) {
  store->setInt("initTutorial", 1);  // past the site's first-run introduction
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("GamePlay", error)) << error;
  run(0.5);
  const std::string siteMoney = store->getString("money");
  click("Canvas/WorkshopButton");
  ASSERT_EQ(world.sceneName(), "Workshop");
  store->setInt("isPipeUnlocked", 1);
  run(0.5);
  EXPECT_FALSE(component<DropMachine>("FoundryPad").isUnlock)
      << "saved unlocks are read when the scene loads";

  click("Canvas/SiteButton");
  EXPECT_EQ(world.sceneName(), "GamePlay");
  EXPECT_EQ(store->getString("money"), siteMoney);
  click("Canvas/WorkshopButton");
  ASSERT_EQ(world.sceneName(), "Workshop");
  run(0.2);
  EXPECT_TRUE(component<DropMachine>("FoundryPad").isUnlock) << "the workshop's saved unlock comes back";
  EXPECT_TRUE(object("PipeArea").activeSelf());
}

}  // namespace
}  // namespace workshop
