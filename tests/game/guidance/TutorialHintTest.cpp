// One-time hints and the floor trigger that shows an object.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/guidance/TutorialObjectHandler.h"
#include "game/guidance/UI_trigger.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

using test::GameSite;

// Two sub-rooms' hints with the same key suffix: each object keeps its own saved flag.
struct HintSite {
  // `site` is a member, so its world already exists when this body runs, but `save` becomes the
  // current store before either handler is added. The caller keeps `save`, so a second HintSite
  // built on the same store plays the part of a restarted game.
  explicit HintSite(std::shared_ptr<engine::PreferenceStore> save) {
    engine::PreferenceStore::setCurrent(save);
    first = addHint("SubRoom_A");
    second = addHint("SubRoom_B");
  }
  // The owner's name is the first half of the saved key, so the two owners need different names
  // while sharing the suffix "growth". The hint starts hidden, so seeing it active later means
  // something switched it on.
  TutorialObjectHandler* addHint(const std::string& owner) {
    engine::GameObject& object = site.world.createObject(owner);
    engine::GameObject& hint = site.world.createObject(owner + "_hint", &object.transform());
    hint.setActive(false);
    auto* handler = object.addComponent<TutorialObjectHandler>();
    handler->playerprefs_name = "growth";
    handler->tutorialObj = &hint;
    return handler;
  }
  static bool shown(const TutorialObjectHandler& handler) { return handler.tutorialObj->activeSelf(); }

  GameSite site;
  TutorialObjectHandler* first = nullptr;
  TutorialObjectHandler* second = nullptr;
};

TEST(TutorialHint, ShowsOnlyOnTheFirstCallEverAcrossRestarts) {
  auto save = std::make_shared<engine::MemoryPreferenceStore>();
  {
    HintSite s(save);
    EXPECT_TRUE(s.first->IsTutorial());
    s.first->Enabletutorial();
    EXPECT_TRUE(HintSite::shown(*s.first));
    // The fallback of -1 tells a missing key from a saved 0.
    EXPECT_EQ(save->getInt("SubRoom_Agrowth", -1), 0) << "saved as false under name + suffix";

    // Hidden by hand, because a hint left on from the first call would look the same as one shown
    // again.
    s.first->tutorialObj->setActive(false);
    s.first->Enabletutorial();
    EXPECT_FALSE(HintSite::shown(*s.first)) << "the second call shows nothing";
  }
  HintSite restarted(save);
  restarted.first->Enabletutorial();
  EXPECT_FALSE(HintSite::shown(*restarted.first)) << "nor after a restart";
  restarted.second->Enabletutorial();
  EXPECT_TRUE(HintSite::shown(*restarted.second)) << "another object's hint has its own flag";
}

TEST(TutorialHint, ARenamedObjectReadsTheFlagOfItsNewName) {
  auto save = std::make_shared<engine::MemoryPreferenceStore>();
  HintSite s(save);
  s.first->Enabletutorial();
  EXPECT_EQ(s.first->PreferenceKey(), "SubRoom_Agrowth");
  // A name of the same length, so a key kept by its size alone would still say "SubRoom_A".
  s.first->gameObject().setName("SubRoom_C");
  EXPECT_EQ(s.first->PreferenceKey(), "SubRoom_Cgrowth");
  EXPECT_TRUE(s.first->IsTutorial()) << "the new name's hint has not been shown";
  // The suffix counts as well as the object's name: "SubRoom_C" with "sale" gives "SubRoom_Csale".
  s.first->playerprefs_name = "sale";
  EXPECT_EQ(s.first->PreferenceKey(), "SubRoom_Csale");
}

TEST(UiTrigger, ThePlayerWalkingInShowsTheObjectForGood) {
  GameSite site;
  engine::GameObject& shown = site.world.createObject("Sign");
  shown.setActive(false);
  auto* trigger = site.addTriggerBox("SignTrigger", {3, 0.5f, 0}, {1, 1, 1}).addComponent<UI_trigger>();
  trigger->ObjectRef = &shown;

  // The same walk is made first under another tag, so the tag is the only difference between the
  // two entries.
  site.playerObject->setTag("Worker");
  site.placePlayer({3, 0, 0});
  site.step(2);
  EXPECT_FALSE(shown.activeSelf()) << "only the player";
  // Stepping out between the walks makes the second one a fresh entry, made with the new tag
  // already set.
  site.placePlayer({0, 0, 0});
  site.step(2);

  site.playerObject->setTag("mainCharacter");
  site.placePlayer({3, 0, 0});
  site.step(2);
  EXPECT_TRUE(shown.activeSelf());
  site.placePlayer({0, 0, 0});
  site.step(2);
  EXPECT_TRUE(shown.activeSelf()) << "leaving does not hide it";
}

}  // namespace
}  // namespace Generic
