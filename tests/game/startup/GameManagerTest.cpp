// The game scene's start: rooms restored from the save, then the first-run introduction.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/StandardSystems.h"
#include "engine/view/Camera.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/input/TouchScript.h"
#include "game/startup/GameManager.h"

namespace Generic {
namespace {

// Plays the real GamePlay scene from the source assets on an empty save. Loading is left to
// start() rather than SetUp(), so a test can write to the save before the scene reads it.
class GameScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::setCurrent(std::make_shared<engine::MemoryPreferenceStore>());
  }
  // The standard systems and the scene source must be in place before the scene is loaded.
  void start() {
    engine::installStandardSystems(world);
    world.setSceneSource(&loader);
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("GamePlay", error)) << error;
  }
  void run(double seconds) {
    // Adding one half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.05 s gives 3 frames and 1.1 s gives 66.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.step(1.0 / 60);
  }
  float fieldOfView() { return engine::Camera::main(world)->fieldOfView; }
  engine::GameObject& object(const char* path) { return *world.find(path); }

  // Declared before the world that points to it, so it outlives that world.
  engine::SceneLoader loader{WOOLWOOD_SOURCE_ASSETS};
  engine::World world;
};

TEST_F(GameScene, FirstRunZoomsInWaitsForATapAndHandsOver) {
  start();
  engine::GameObject* panel = GameManager::Instance()->tapToContinue_Panel.get();
  ASSERT_NE(panel, nullptr);
  // Three frames end at 0.05 s, before the rooms are restored; the six after them reach 0.15 s,
  // past the 0.1 s mark.
  run(0.05);
  EXPECT_FALSE(panel->activeSelf()) << "the panel is hidden at start";
  EXPECT_FALSE(engine::PreferenceStore::current().hasKey("treeArea"));
  run(0.1);
  EXPECT_TRUE(engine::PreferenceStore::current().hasKey("treeArea")) << "rooms restored after 0.1 s";

  TouchScript* touch = TouchScript::Instance();
  touch->onPointerClick({});  // a tap before the panel is up does nothing
  GameManager& manager = *GameManager::Instance();
  ASSERT_TRUE(manager.notificationHandler);
  ASSERT_TRUE(manager.player_main);
  std::vector<int> codes;
  // The greetings take four times (disbleTimeValue + 0.5) s after the zoom.
  const double introSeconds = 0.9 + 0.8 + 4 * (manager.notificationHandler->disbleTimeValue + 0.5) + 0.2;
  // With d for disbleTimeValue the bound is 3.9 + 4d s. The 0.15 s already played comes on top, so
  // the panel has about 0.35 s to spare.
  for (int frame = 0; frame < static_cast<int>(introSeconds * 60); ++frame) {
    world.step(1.0 / 60);
    const int code = manager.notificationHandler->_currentActiveCode;
    // Frames between greetings and repeats of the same code are skipped, leaving one entry per
    // greeting.
    if (code != NotificationHandler::kNoneActive && (codes.empty() || codes.back() != code))
      codes.push_back(code);
    // By now about 2.2 s have passed since the start, so the zoom, over at 1.7 s, is done and the
    // greetings are running.
    if (frame == 120) {
      EXPECT_FALSE(manager.player_main->playerMovement) << "the character waits";
    }
  }
  EXPECT_EQ(codes, (std::vector<int>{7, 8, 9, 10})) << "the four greetings, in order";
  EXPECT_NEAR(fieldOfView(), GameManager::kIntroFieldOfView, 1e-3);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(GameManager::Instance()->joystick->activeSelf());
  EXPECT_FALSE(GameManager::Instance()->InitTutorial());

  touch->onPointerClick({});
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(GameManager::Instance()->joystick->activeSelf());
  // Read before the world steps again, so the tap itself must have written the flag.
  EXPECT_TRUE(Playerprefs_wrapper::GetBool("initTutorial", false)) << "saved at once";
  EXPECT_TRUE(manager.player_main->playerMovement);
  run(1.1);
  EXPECT_NEAR(fieldOfView(), GameManager::kPlayFieldOfView, 1e-3);

  // The panel is put back by hand: a handler still listening would hide it again on the next tap.
  panel->setActive(true);
  touch->onPointerClick({});
  EXPECT_TRUE(panel->activeSelf()) << "the handler ran once only";
}

TEST_F(GameScene, TapsMoveThroughTheGreetingsAndThePanelStillWaitsForItsOwnTap) {
  start();
  GameManager& manager = *GameManager::Instance();
  engine::GameObject& panel = *manager.tapToContinue_Panel.get();
  TouchScript* touch = TouchScript::Instance();
  // Stops 0.1 s after the zoom, while the first greeting, code 7, is up.
  run(0.9 + 0.8 + 0.1);
  ASSERT_EQ(manager.notificationHandler->_currentActiveCode, 7);
  for (const int next : {8, 9, 10}) {
    touch->onPointerClick({});
    // Two frames are far shorter than the half second and more a greeting lasts, so the change
    // comes from the tap and not from the timer.
    run(2.0 / 60);
    EXPECT_EQ(manager.notificationHandler->_currentActiveCode, next) << "a tap brings the next greeting";
    EXPECT_FALSE(panel.activeSelf());
  }
  touch->onPointerClick({});
  run(2.0 / 60);
  EXPECT_TRUE(panel.activeSelf()) << "a tap on the last greeting brings the panel";
  EXPECT_FALSE(manager.InitTutorial()) << "the tap that brought the panel does not also dismiss it";
  // A further second without input shows that the panel does not close by itself.
  run(1);
  EXPECT_TRUE(panel.activeSelf());
  touch->onPointerClick({});
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(manager.InitTutorial());
}

TEST_F(GameScene, LaterRunsSkipTheIntroduction) {
  // Has to be saved before start(), as the scene decides on the introduction from it.
  Playerprefs_wrapper::SetBool("initTutorial", true);
  start();
  // Taken before the first frame, so it is the scene's own value, untouched by any zoom.
  const float sceneFieldOfView = fieldOfView();
  // Eight seconds go well past the 1.7 s at which a first run has finished zooming in.
  run(8);
  EXPECT_FLOAT_EQ(fieldOfView(), sceneFieldOfView);
  EXPECT_FALSE(GameManager::Instance()->tapToContinue_Panel->activeSelf());
}

// The game's debug texts, error lines included, are written only while the scene's manager says so.
TEST_F(GameScene, WithoutTheDebugSwitchNoTextOfTheGameIsWritten) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug on" : "debug off");
    engine::World quiet;
    engine::GameObject& holder = quiet.createObject("GameManager");
    // The manager is added to an inactive object so that isDebug is set before it starts.
    holder.setActive(false);
    holder.addComponent<GameManager>()->isDebug = debug;
    holder.setActive(true);
    for (int i = 0; i < 3; ++i) quiet.step(1.0 / 60);
    // Capture begins after the manager's first frames, so its own start-up texts do not enter the
    // count of three.
    engine::LogCapture log;
    engine::Log::error("Cash counter Reached");
    engine::Log::warning("a warning");
    engine::Log::info("room lock stat True");
    EXPECT_EQ(log.lines().size(), debug ? 3u : 0u);
    // The switch belongs to the log and not to the world, so it would stay off for later tests
    // that read the log.
    engine::Log::setEnabled(true);
  }
}

}  // namespace
}  // namespace Generic
