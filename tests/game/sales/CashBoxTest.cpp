/*
 * Walks characters into a cash box and checks that it pays 1100 once, shows the first shop
 * section's pad and sends its notes flying to the player. CashBoxSite wires the box, three notes
 * and a one-section unlock chain into a GameSite, and walkIn plays one visit. The collected flag
 * is kept in the preference store, so handing the same store to a second site plays a restart. The
 * last test follows single notes without a box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/rooms/ShopUnlockController.h"
#include "game/sales/CashBoxTrigger.h"
#include "game/sales/CashMove.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

using test::GameSite;
constexpr engine::Vec3 kBoxAt{4, 0.4f, 0};

// The site member is built before the constructor body runs, so a save passed in becomes current
// only after the GameSite exists.
struct CashBoxSite {
  explicit CashBoxSite(std::shared_ptr<engine::PreferenceStore> save = nullptr) {
    if (save) engine::PreferenceStore::setCurrent(save);
    // The shop's unlock chain with its first section, whose pad shows at once when asked for.
    firstSection = &site.world.createObject("FirstSection");
    engine::GameObject& chainObject = site.world.createObject("ShopChain");
    // Kept off while it is put together, so that the creation step, which runs on activation,
    // finds the section already listed.
    chainObject.setActive(false);
    chain = chainObject.addComponent<ShopUnlockController>();
    ShopUnlockData section;
    section.sectionName = "Tables";
    section.lockObj = firstSection;
    chain->shopData.push_back(section);
    chainObject.setActive(true);
    site.manager->shopUnlockController = chain;
    engine::GameObject& object = site.addTriggerBox("CashBox", kBoxAt, {1, 0.8f, 1});
    // Off for the same reason: the notes must be in cashList before the box starts.
    object.setActive(false);
    box = object.addComponent<CashBoxTrigger>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject& note = site.world.createObject("Note" + std::to_string(i));
      // The notes hang three units above the box and 0.2 apart, which gives them a real distance
      // to fly.
      note.transform().setPosition(kBoxAt + engine::Vec3(0.2f * static_cast<float>(i), 3, 0));
      box->cashList.emplace_back(note.addComponent<CashMove>());
    }
    object.setActive(true);
  }
  // Stands in the box for two frames so that the trigger sees the visitor, then leaves so that the
  // next call is a new entry. The tag decides who the visitor is, and it is set back to the
  // player's at the end.
  void walkIn(const std::string& tag) {
    site.playerObject->setTag(tag);
    site.placePlayer({kBoxAt.x, 0, kBoxAt.z});
    site.step(2);
    site.placePlayer({-4, 0, 0});
    site.step(2);
    site.playerObject->setTag("mainCharacter");
  }
  // A Ref turns false once its object is destroyed, so this counts the notes that have not arrived
  // yet.
  int liveNotes() const {
    return static_cast<int>(std::count_if(box->cashList.begin(), box->cashList.end(),
                                          [](const engine::Ref<CashMove>& note) { return bool(note); }));
  }

  GameSite site;
  bool padShown() const { return firstSection->activeSelf(); }

  engine::GameObject* firstSection = nullptr;
  ShopUnlockController* chain = nullptr;
  CashBoxTrigger* box = nullptr;
};

TEST(CashBox, ThePlayerCollectsItOnceAndTheNotesFlyToTheCharacter) {
  CashBoxSite s;
  // The worker goes first: had its visit used up the box, the player's visit below would pay
  // nothing.
  s.walkIn("Worker");
  EXPECT_EQ(s.site.wallet->Currency().Value, 0.0) << "a worker leaves the box armed";
  s.site.step(2);
  EXPECT_FALSE(s.padShown());

  s.walkIn("mainCharacter");
  EXPECT_DOUBLE_EQ(s.site.wallet->Currency().RealValue(), 1100.0);
  EXPECT_EQ(s.site.walletLabel->text, "1.1K");
  EXPECT_EQ(engine::PreferenceStore::current().getInt(CashBoxTrigger::kCollectedKey), 1);
  EXPECT_TRUE(s.padShown()) << "the first shop section's pad follows the box";
  EXPECT_FALSE(s.box->gameObject().getComponent<engine::BoxCollider>()->enabled());
  EXPECT_EQ(s.site.sounds().front(), "coin");
  EXPECT_EQ(s.site.haptics().front(), engine::HapticKind::Success);
  for (const auto& note : s.box->cashList) {
    // Four frames at no more than 10 units a second cover at most about 0.67 units.
    ASSERT_TRUE(note) << "no note can have flown 2 units in 4 frames";
    EXPECT_TRUE(note->EnableMove);
  }

  s.site.stepSeconds(6);  // at 2 to 10 units a second the notes cover the 9 units to the player
  EXPECT_EQ(s.liveNotes(), 0);

  // With the collider on again the box can be entered, so a switched-off collider is not the only
  // thing that prevents a second payment.
  s.box->gameObject().getComponent<engine::BoxCollider>()->setEnabled(true);
  s.walkIn("mainCharacter");
  EXPECT_DOUBLE_EQ(s.site.wallet->Currency().RealValue(), 1100.0) << "paid once for good";
}

TEST(CashBox, AfterARestartTheCollectedBoxHidesAndPaysNothing) {
  // Held outside both sites, so it outlives the first one, which is destroyed at the end of the
  // block below.
  auto save = std::make_shared<engine::MemoryPreferenceStore>();
  {
    CashBoxSite first(save);
    first.walkIn("mainCharacter");
  }
  // Makes the save current before the second GameSite is built, which the constructor's own call
  // would be too late for.
  engine::PreferenceStore::setCurrent(save);
  CashBoxSite second(save);
  EXPECT_FALSE(second.box->gameObject().activeSelf());
  second.box->gameObject().setActive(true);  // shown again, say by the first tutorial steps
  // No frame has run since the activation, so the box must hide itself during it.
  EXPECT_FALSE(second.box->gameObject().activeSelf());
  EXPECT_DOUBLE_EQ(second.site.wallet->Currency().RealValue(), 1100.0);
}

TEST(CashNote, FollowsTheMovingCharacterAndGoesOnArrival) {
  GameSite site;
  engine::GameObject& object = site.world.createObject("Note");
  object.transform().setPosition({10, 1, 0});
  object.setActive(false);
  CashMove& note = *object.addComponent<CashMove>();
  // Deliberately wrong, to show that creation overwrites it with 2 and 10.
  note.speed = {0, 0};
  note.EnableMove = true;  // as a scene might have it
  object.setActive(true);
  site.step(2);
  EXPECT_EQ(note.speed, engine::Vec2(2, 10)) << "set at creation whatever the scene says";
  EXPECT_EQ(object.transform().position(), engine::Vec3(10, 1, 0)) << "still until enabled";
  EXPECT_TRUE(note.updatesPaused()) << "a waiting note costs nothing per frame";

  note.CashMoveEnable();
  EXPECT_FALSE(note.updatesPaused());
  site.stepSeconds(0.5);
  const float left = glm::length(site.cashPoint->position() - object.transform().position());
  // In half a second the note covers 1 to 5 of its 10 units, so 5 to 9 remain, with 0.01 to spare
  // at either end.
  EXPECT_GT(left, 10 - 0.5f * 10 - 0.01f);
  EXPECT_LT(left, 10 - 0.5f * 2 + 0.01f);

  site.placePlayer({0, 0, 6});
  // The note is destroyed on arrival, after which the plain reference may not be used; the Ref can
  // still be asked.
  engine::Ref<engine::GameObject> alive = &object;
  site.stepSeconds(4);
  EXPECT_FALSE(alive) << "it followed the character to its new place";

  // A note already at the cash point goes in the next frame.
  engine::GameObject& close = site.world.createObject("Close");
  // Starts 0.05 away from the target, so arrival has to count within a small radius and not only
  // at the exact point.
  close.transform().setPosition(site.cashPoint->position() + engine::Vec3(0.05f, 0, 0));
  close.addComponent<CashMove>()->CashMoveEnable();
  engine::Ref<engine::GameObject> closeRef = &close;
  site.step(1);
  EXPECT_FALSE(closeRef);
}

}  // namespace
}  // namespace Generic
