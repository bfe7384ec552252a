// The guided first steps: markers shown one after another, the saved step, the finish and the
// floor lines.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fx/LineRenderer.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/guidance/TutorialController.h"
#include "game/guidance/TutorialObject.h"
#include "game/rooms/ShopUnlockController.h"
#include "game/sales/CashBoxTrigger.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

using test::GameSite;

// Stands in for the shop sections' unlock chain: counts the two calls the tutorial makes by name
// (its own methods answer those names).
class CountingShopChain : public ShopUnlockController {
 public:
  int checks = 0;
  int nexts = 0;
  void CheckForEnableObject() { ++checks; }
  void EnableNextUnlockObject() { ++nexts; }
  static void describe(engine::TypeDescriber<CountingShopChain>& d) {
    d.method("CheckForEnableObject", &CountingShopChain::CheckForEnableObject)
        .method("EnableNextUnlockObject", &CountingShopChain::EnableNextUnlockObject);
  }
};
WOOLWOOD_COMPONENT(CountingShopChain)

struct MarkerPlan {
  engine::Vec3 position;
  bool isUI;
  bool isLR;
};

// Five steps: two floor markers (the first with a line), an interface marker, a raised floor marker
// with a line and a last floor marker. The player stands at the origin, clear of every marker.
const std::vector<MarkerPlan> kMarkers = {
    {{4, 0.5f, 0}, false, true},  {{0, 0.5f, 4}, false, false},  {{0, 0, 0}, true, false},
    {{-4, 1.5f, 0}, false, true}, {{0, 0.5f, -4}, false, false},
};

// One run of the game scene on `save`: the manager starts the tutorial at its usual moment.
struct TutorialSite {
  explicit TutorialSite(std::shared_ptr<engine::PreferenceStore> save) {
    engine::PreferenceStore::setCurrent(save);
    engine::PreferenceStore::current().setInt("initTutorial", 1);  // the introduction was seen

    chain = site.world.createObject("ShopChain").addComponent<CountingShopChain>();
    site.manager->shopUnlockController = chain;

    engine::GameObject& arrow = site.world.createTemplate("Arrow");
    auto* line = arrow.addComponent<engine::LineRenderer>();
    line->points = {{0, 0, 0}, {0, 0, 0}};
    line->texture = "arrow";
    site.manager->lr_obj = line;

    cashBox = site.addTriggerBox("CashBox", {0, 0.4f, 8}, {1, 0.8f, 1}).addComponent<CashBoxTrigger>();

    engine::GameObject& controllerObject = site.world.createObject("Tutorial");
    controller = controllerObject.addComponent<TutorialController>();
    controller->cashBoxTrigger = cashBox;
    for (std::size_t i = 0; i < kMarkers.size(); ++i) {
      const MarkerPlan& plan = kMarkers[i];
      engine::GameObject& object =
          plan.isUI ? site.world.createObject("Marker" + std::to_string(i))
                    : site.addTriggerBox("Marker" + std::to_string(i), plan.position, {1, 1, 1});
      TutorialObject* marker = object.addComponent<TutorialObject>();
      marker->isUI = plan.isUI;
      marker->isLR = plan.isLR;
      markers.push_back(marker);
      controller->tutorialPosList.emplace_back(marker);
    }
    site.manager->TutorialController = controller;
  }

  // Through the manager's start: 0.9 s after the scene starts the tutorial is initialised.
  void boot() { site.stepSeconds(1.0); }

  int savedIndex() { return engine::PreferenceStore::current().getInt("tutorialCurrentIndex", -99); }
  // The one marker on show, or none.
  std::optional<int> shownMarker() const {
    std::optional<int> shown;
    for (std::size_t i = 0; i < markers.size(); ++i)
      if (markers[i]->gameObject().activeSelf()) {
        EXPECT_FALSE(shown.has_value()) << "marker " << i << " is shown beside marker " << *shown;
        shown = static_cast<int>(i);
      }
    return shown;
  }
  // The player walks onto marker `i` and away again.
  void reach(int i) {
    const engine::Vec3 at = kMarkers[static_cast<std::size_t>(i)].position;
    site.placePlayer({at.x, 0, at.z});
    site.step(2);
    site.placePlayer({0, 0, 0});
    site.step(2);
  }
  int completeEvents() { return engine::Analytics::of(site.world).count("tutorial_complete"); }
  // Frame by frame until `done` holds (at most `limit` seconds); the game seconds it took.
  template <class Done>
  double secondsUntil(Done done, double limit = 5) {
    const double begin = site.world.time().time();
    while (!done() && site.world.time().time() - begin < limit) site.step();
    return site.world.time().time() - begin;
  }

  GameSite site;
  CountingShopChain* chain = nullptr;
  CashBoxTrigger* cashBox = nullptr;
  TutorialController* controller = nullptr;
  std::vector<TutorialObject*> markers;
};

// A save at step `index`; the cash box has paid by step 2, as it has in every game that got there.
std::shared_ptr<engine::PreferenceStore> saveAt(int index, bool boxCollected) {
  auto save = std::make_shared<engine::MemoryPreferenceStore>();
  save->setInt("tutorialCurrentIndex", index);
  if (boxCollected) save->setInt(CashBoxTrigger::kCollectedKey, 1);
  return save;
}
std::shared_ptr<engine::PreferenceStore> saveAt(int index) { return saveAt(index, index >= 2); }

TEST(Tutorial, BeforeItStartsNothingOfItIsShown) {
  TutorialSite s(saveAt(0));
  s.site.step();
  EXPECT_EQ(s.shownMarker(), std::nullopt);
  EXPECT_FALSE(s.cashBox->gameObject().activeSelf());
  EXPECT_FALSE(s.controller->isTutorialActive);
}

// A start shows the saved step and the cash box until it has paid; from step 2 on, or once the box
// has paid, it also resumes the shop sections' chain; a step past the last marker finishes at once.
TEST(Tutorial, AStartResumesAtTheSavedStep) {
  struct Case {
    int saved;
    bool boxCollected;
    std::optional<int> shown;
    bool cashBoxShown;
    int chainResumed;
    bool finished;
  };
  const Case cases[] = {
      {0, false, 0, true, 0, false},
      {1, false, 1, true, 0, false},
      {1, true, 1, false, 1, false},  // the box paid, then the game stopped: its shelf's pad comes back
      {3, true, 3, false, 1, false},
      {3, false, 3, true, 1, false},            // a save that got past the box unpaid: the box is still there
      {7, true, std::nullopt, false, 0, true},  // the scene has fewer markers than the save remembers
      {-3, false, 0, true, 0, false},           // a damaged save starts from the first step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("saved step " + std::to_string(c.saved) + (c.boxCollected ? ", box paid" : ""));
    TutorialSite s(saveAt(c.saved, c.boxCollected));
    s.boot();
    EXPECT_EQ(s.shownMarker(), c.shown);
    EXPECT_EQ(s.cashBox->gameObject().activeSelf(), c.cashBoxShown);
    EXPECT_EQ(s.chain->nexts, c.chainResumed);
    EXPECT_EQ(s.chain->checks, 0);
    EXPECT_EQ(s.controller->isTutorialActive, !c.finished);
    EXPECT_EQ(engine::PreferenceStore::current().getString("tutorial"), c.finished ? "123" : "");
    EXPECT_EQ(s.completeEvents(), c.finished ? 1 : 0);
    EXPECT_EQ(s.savedIndex(), c.saved) << "a start never moves the step";
  }
}

TEST(Tutorial, AFloorMarkerLineFollowsThePlayerAndGoesWhenTheMarkerIsReached) {
  TutorialSite s(saveAt(0));
  s.boot();
  TutorialObject& marker = *s.markers[0];
  ASSERT_TRUE(marker.lr) << "the line is made when the marker is shown";
  engine::LineRenderer& line = *marker.lr;
  EXPECT_EQ(line.transform().parent(), &marker.transform());
  EXPECT_EQ(line.texture, "arrow") << "a copy of the manager's template";
  EXPECT_FALSE(marker.isLR) << "made once";
  EXPECT_TRUE(marker.updateLr);
  EXPECT_EQ(line.position(1), engine::Vec3(4, 0.2f, 0)) << "on the line height, not the marker's";

  s.site.placePlayer({1, 0, -2});
  s.site.step(3);
  const engine::Vec3 player = s.site.playerObject->transform().position();
  EXPECT_NEAR(player.x, 1, 0.05);
  const engine::Vec3 start = line.position(0);
  EXPECT_NEAR(start.x, player.x, 1e-4);
  EXPECT_NEAR(start.y, player.y + 0.2f, 1e-4);
  EXPECT_NEAR(start.z, player.z, 1e-4);
  EXPECT_NEAR(line.textureOffset.x, -s.site.world.time().time() * 0.5, 1e-3) << "the texture runs";
  EXPECT_LT(line.textureOffset.x, -0.4f);
  EXPECT_EQ(line.textureOffset.y, 0.0f);

  s.reach(0);
  EXPECT_FALSE(marker.lr) << "the line goes on contact";
  EXPECT_EQ(marker.transform().childCount(), 0u);
  EXPECT_EQ(s.shownMarker(), std::nullopt) << "the done marker goes at once, the next waits 1.2 s";
  s.site.stepSeconds(1.1);
  EXPECT_EQ(s.savedIndex(), 0);
  s.site.stepSeconds(0.2);
  EXPECT_EQ(s.savedIndex(), 1);
  EXPECT_EQ(s.shownMarker(), 1);
}

// The scene builds its markers switched on, so a marker makes its line before the tutorial hides
// it; shown as the current step, that line follows the player all the same.
TEST(Tutorial, ALineMadeBeforeTheTutorialShowedItsMarkerFollowsThePlayer) {
  TutorialSite s(saveAt(3));
  TutorialObject& raised = *s.markers[3];
  raised.isLR = true;
  raised.gameObject().setActive(false);
  raised.gameObject().setActive(true);  // as the scene builds it: the line is made now
  ASSERT_TRUE(raised.lr);
  s.boot();
  ASSERT_EQ(s.shownMarker(), 3);
  for (const engine::Vec3 at : {engine::Vec3(1, 0, -2), engine::Vec3(-1, 0, 2)}) {
    s.site.placePlayer(at);
    s.site.step(3);
    const engine::Vec3 start = raised.lr->position(0);
    const engine::Vec3 player = s.site.playerObject->transform().position();
    EXPECT_NEAR(start.x, player.x, 1e-4);
    EXPECT_NEAR(start.z, player.z, 1e-4);
  }
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.markers[static_cast<std::size_t>(i)]->gameObject().activeSelf());
}

// The step that leads to the cash box is done once the box has paid, whichever comes first; a save
// that got past that step with the box unpaid goes back to it.
TEST(Tutorial, TheCashBoxStepWaitsForTheBoxAndAStartPastItUnpaidGoesBack) {
  const engine::Vec3 boxAt{0, 0, 8};
  {
    TutorialSite s(saveAt(1, false));
    s.controller->cashBoxStep = 1;
    s.boot();
    s.reach(1);
    s.site.stepSeconds(2);
    EXPECT_EQ(s.savedIndex(), 1) << "the box has not paid yet";
    EXPECT_EQ(s.shownMarker(), 1) << "its marker stays";
    s.site.placePlayer(boxAt);
    s.site.step(2);
    ASSERT_TRUE(CashBoxTrigger::IsCollected());
    EXPECT_EQ(s.shownMarker(), std::nullopt);
    s.site.stepSeconds(1.3);
    EXPECT_EQ(s.savedIndex(), 2);
    EXPECT_EQ(s.shownMarker(), 2);
  }
  {
    TutorialSite s(saveAt(1, false));
    s.controller->cashBoxStep = 1;
    s.boot();
    s.site.placePlayer(boxAt);  // the box first, then the marker
    s.site.step(2);
    s.reach(1);
    s.site.stepSeconds(1.3);
    EXPECT_EQ(s.savedIndex(), 2);
  }
  TutorialSite s(saveAt(3, false));
  s.controller->cashBoxStep = 1;
  engine::LogCapture log;
  s.boot();
  EXPECT_EQ(s.savedIndex(), 1);
  EXPECT_EQ(s.shownMarker(), 1);
  EXPECT_TRUE(s.cashBox->gameObject().activeSelf());
  EXPECT_TRUE(log.contains("past the cash box"));
}

TEST(Tutorial, AMarkerReachedTwiceCountsOnce) {
  TutorialSite s(saveAt(1));
  s.boot();
  s.site.playerObject->setTag("Worker");
  s.reach(1);
  s.site.stepSeconds(1.5);
  EXPECT_EQ(s.savedIndex(), 1) << "only the player completes a floor marker";

  s.site.playerObject->setTag("mainCharacter");
  s.reach(1);
  s.reach(1);  // back again before the next marker shows
  s.markers[1]->OnTouchDetect();
  s.site.stepSeconds(2.5);
  EXPECT_EQ(s.savedIndex(), 2);
  EXPECT_EQ(s.shownMarker(), 2);
}

// An interface marker is done 2 s after it shows; the next one follows 1.2 s later, and a game
// killed there resumes at that marker with the shop chain running again.
TEST(Tutorial, AnInterfaceMarkerCompletesByItselfAndAKilledGameResumesAfterIt) {
  constexpr double kFrame = 1.0 / 60;
  auto save = saveAt(2);
  {
    TutorialSite s(save);
    TutorialObject& marker = *s.markers[2];
    s.site.step();  // markers start hidden
    s.secondsUntil([&] { return marker.gameObject().activeSelf(); });
    const double done = s.secondsUntil([&] { return !marker.triggerAction; });
    EXPECT_NEAR(done, 2.0, 1.5 * kFrame) << "done 2 s after it showed";
    EXPECT_EQ(s.savedIndex(), 2);
    const double next = s.secondsUntil([&] { return s.markers[3]->gameObject().activeSelf(); });
    EXPECT_NEAR(next, 1.2, 1.5 * kFrame);
    EXPECT_EQ(s.shownMarker(), 3);
    EXPECT_EQ(s.savedIndex(), 3);
    EXPECT_EQ(s.chain->nexts, 1);
  }
  TutorialSite again(save);
  again.boot();
  EXPECT_EQ(again.shownMarker(), 3);
  EXPECT_EQ(again.chain->nexts, 1) << "the shop chain resumes";
  EXPECT_FALSE(again.cashBox->gameObject().activeSelf());
  ASSERT_TRUE(again.markers[3]->lr) << "the raised marker's line is made again";
  EXPECT_EQ(again.markers[3]->lr->position(1), engine::Vec3(-4, 0.2f, 0));
}

TEST(Tutorial, AnInterfaceMarkerHiddenEarlyIsNotDone) {
  TutorialSite s(saveAt(2));
  s.boot();
  s.site.stepSeconds(1.0);
  s.markers[2]->gameObject().setActive(false);
  s.site.stepSeconds(4.0);
  EXPECT_EQ(s.savedIndex(), 2);
  EXPECT_TRUE(s.markers[2]->triggerAction);

  s.controller->ActiveCurrentTutorialArrow();  // shown again: its 2 s start over
  s.site.stepSeconds(1.5);
  EXPECT_EQ(s.savedIndex(), 2);
  s.site.stepSeconds(2.0);
  EXPECT_EQ(s.savedIndex(), 3);
}

TEST(Tutorial, TheLastStepFinishesForGoodAndLaterStartsGoStraightToTheShopChain) {
  auto save = saveAt(4);
  {
    TutorialSite s(save);
    s.boot();
    s.reach(4);
    s.site.stepSeconds(1.3);
    EXPECT_EQ(s.shownMarker(), std::nullopt);
    EXPECT_FALSE(s.controller->isTutorialActive);
    EXPECT_EQ(engine::PreferenceStore::current().getString("tutorial"), "123");
    EXPECT_EQ(s.completeEvents(), 1);
    s.controller->ActiveCurrentTutorialArrow();
    EXPECT_EQ(s.completeEvents(), 1) << "sent once";
  }
  TutorialSite later(save);
  later.boot();
  EXPECT_EQ(later.chain->checks, 1);
  EXPECT_EQ(later.chain->nexts, 0);
  EXPECT_EQ(later.shownMarker(), std::nullopt);
  EXPECT_FALSE(later.cashBox->gameObject().activeSelf());
  EXPECT_FALSE(later.controller->isTutorialActive);
  EXPECT_EQ(later.completeEvents(), 0);

  later.markers[2]->gameObject().setActive(true);  // an interface marker shown by anything else
  EXPECT_FALSE(later.markers[2]->gameObject().activeSelf()) << "hides itself outside the tutorial";
}

TEST(Tutorial, TheFirstTapAfterTheIntroductionStartsIt) {
  auto save = saveAt(0);
  TutorialSite s(save);
  engine::PreferenceStore::current().setInt("initTutorial", 0);
  s.site.stepSeconds(1.0);
  EXPECT_EQ(s.shownMarker(), std::nullopt) << "the introduction plays first";
  s.site.manager->tapToContinueTrigger();
  EXPECT_EQ(s.shownMarker(), 0);
  EXPECT_TRUE(s.cashBox->gameObject().activeSelf());
}

}  // namespace
}  // namespace Generic
