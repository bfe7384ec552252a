/*
 * Plays the cash pile through its path: cash made at a customer's hands flies to a column of the
 * counter, rests there, and is credited and flown to the player standing close by. The balance
 * tests then follow the money into the figures shown in the world and beside the balance, and into
 * its short text form. Each test builds its own site, and no time passes in it until the test
 * steps it, so the waits between calls decide what a check sees.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/RigidBody.h"
#include "engine/ui/ScreenBubble.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/interface/WorldMoneyPopup.h"
#include "game/workshop/containers/Machine.h"
#include "game/workshop/level/BalancePopup.h"
#include "tests/game/workshop/support/WorkshopSite.h"

namespace workshop {
namespace {

using test::WorkshopSite;

constexpr engine::Vec3 kCustomerHands{-6, 1.8f, -2};

// Reads the column where it stands, so the expected places follow the site's layout. The index is
// not checked here and must be 0 to 7.
engine::Vec3 columnBase(const WorkshopSite& s, int column) {
  return s.counter->Colums[static_cast<std::size_t>(column)]->position();
}

TEST(WorkshopCashCounter, BundlesFillEightColumnsLayerByLayerAndRestThere) {
  WorkshopSite s;
  // Bundle k lands on column k mod 8, layer k div 8: the ninth on column 0 one layer up, the
  // seventeenth on column 0 two layers up.
  struct Case {
    int bundle, column, layer;
  };
  const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {7, 7, 0}, {8, 0, 1}, {9, 1, 1}, {15, 7, 1}, {16, 0, 2}};
  // Seventeen bundles are the fewest that reach a third layer: 16 div 8 is 2, with 16 mod 8 back
  // on column 0.
  for (int k = 0; k <= 16; ++k) s.counter->genrateCash(kCustomerHands);
  s.stepSeconds(2.0);
  for (const Case& c : cases) {
    const engine::Transform* bundle = s.counter->CashBundels[static_cast<std::size_t>(c.bundle)].get();
    ASSERT_NE(bundle, nullptr);
    const engine::Vec3 expected =
        columnBase(s, c.column) + engine::Vec3(0, 0.1f * static_cast<float>(c.layer), 0);
    EXPECT_LT(glm::distance(bundle->position(), expected), 1e-4f) << "bundle " << c.bundle;
    EXPECT_TRUE(bundle->gameObject().getComponent<engine::RigidBody>()->isKinematic) << "bundle " << c.bundle;
  }
  EXPECT_EQ(s.counter->flightsInAir(), 0);
}

TEST(WorkshopCashCounter, ThePlayerCollectsOneBundleATenthOfASecondNewestFirst) {
  WorkshopSite s(5);
  for (int k = 0; k < 3; ++k) s.counter->genrateCash(kCustomerHands);
  s.stepSeconds(2.0);
  engine::Ref<engine::Transform> newest = s.counter->CashBundels.back();
  engine::Ref<engine::Transform> oldest = s.counter->CashBundels.front();

  s.placePlayer(WorkshopSite::kCounterAt + engine::Vec3(0, 0, 1));
  // 0.045 s is under the tenth of a second between bundles, so just one is credited: 5 + 100 =
  // 105.
  s.stepSeconds(0.045);  // the enter step, then the first stay step
  EXPECT_EQ(s.level->BankBalance, 105);
  ASSERT_EQ(s.counter->CashBundels.size(), 2u);
  EXPECT_FALSE(s.counter->CashBundels.back() == newest) << "the newest bundle goes first";

  // Stepping out and back in within the pause starts no second hand-over.
  s.walkAway();
  s.stepSeconds(0.025);
  s.placePlayer(WorkshopSite::kCounterAt + engine::Vec3(0, 0, 1));
  // Only 0.1 s has passed since the player first arrived, and the first bundle went a little after
  // that, so its pause is still running.
  s.stepSeconds(0.03);
  EXPECT_EQ(s.level->BankBalance, 105);

  s.stepSeconds(0.3);
  EXPECT_EQ(s.level->BankBalance, 305);
  EXPECT_TRUE(s.counter->CashBundels.empty());
  // The balance was complete while bundles could still be flying; the extra time lets them arrive,
  // which is when they are destroyed.
  s.stepSeconds(1.5);
  EXPECT_FALSE(newest) << "each collected bundle is destroyed where the player stands";
  EXPECT_FALSE(oldest);
  EXPECT_EQ(s.level->BankBalance, 305) << "an empty pile credits nothing";
}

TEST(WorkshopCashCounter, CollectingABundleStillLandingStopsItsLanding) {
  WorkshopSite s;
  s.placePlayer(WorkshopSite::kCounterAt + engine::Vec3(0, 0, 1));
  // The player has entered before the bundle exists, so the next stay step can take it in
  // mid-flight.
  s.step(2);
  s.counter->genrateCash(kCustomerHands);
  engine::Ref<engine::Transform> bundle = s.counter->CashBundels.back();
  s.step(3);  // the player's stay takes it while it still jumps towards the pile
  ASSERT_TRUE(s.counter->CashBundels.empty());
  EXPECT_EQ(s.counter->flightsInAir(), 1) << "one flight per bundle: the hand-over replaced the landing";
  s.stepSeconds(2.0);
  EXPECT_FALSE(bundle) << "destroyed on reaching the player, and nothing steps it after";
  EXPECT_EQ(s.counter->flightsInAir(), 0);
  EXPECT_EQ(s.level->BankBalance, 100);
}

// Money changing hands shows as a rising figure where it happens (over the counter as the player
// collects, over a pad as it is paid) and beside the balance.
TEST(WorkshopBalance, CollectingAndPayingShowTheirFiguresWhereTheyHappenAndBesideTheBalance) {
  WorkshopSite s(5);
  engine::GameObject& rise = s.world.createObject("MoneyRise");
  // Both objects stay inactive until their components and references are set, so neither popup
  // starts with its bubble or label missing.
  rise.setActive(false);
  engine::ScreenBubble& bubble = *rise.addComponent<engine::ScreenBubble>();
  Generic::WorldMoneyPopup& popup = *rise.addComponent<Generic::WorldMoneyPopup>();
  popup.bubble = &bubble;
  engine::GameObject& change = s.world.createObject("Change");
  change.setActive(false);
  change.addComponent<engine::UiRect>();
  engine::UiText& beside = *change.addComponent<engine::UiText>();
  change.addComponent<BalancePopup>()->label = &beside;
  rise.setActive(true);
  change.setActive(true);
  engine::GameObject& padObject = s.addZone("Pad", {3, 0, 0}, {1, 0.5f, 1});
  Machine& pad = *padObject.addComponent<Machine>();
  pad.unlocking_cost = 100;
  padObject.setActive(true);

  for (int k = 0; k < 3; ++k) s.counter->genrateCash(kCustomerHands);
  s.stepSeconds(2.0);
  EXPECT_EQ(bubble.text, "");
  EXPECT_EQ(beside.text, "") << "a customer's cash on the pile is not the player's yet";
  s.placePlayer(WorkshopSite::kCounterAt + engine::Vec3(0, 0, 1));
  s.stepSeconds(0.35);
  ASSERT_EQ(s.level->BankBalance, 305);
  EXPECT_EQ(bubble.text, "+300") << "the three bundles as one figure";
  EXPECT_EQ(beside.text, "+300");
  const engine::Vec3 over = rise.transform().position();
  EXPECT_LT(glm::distance(engine::Vec2(over.x, over.z), engine::Vec2(WorkshopSite::kCounterAt.x, 1)), 0.5f)
      << "over the counter";
  EXPECT_GT(over.y, 1.0f);

  s.placePlayer({3, 0, 0});
  // Paying starts a new figure: added to the 300 just collected it would read +200 instead of
  // -100.
  s.stepSeconds(0.3);
  ASSERT_TRUE(pad.isUnlock);
  EXPECT_EQ(bubble.text, "-100") << "two steps of 50 into the pad";
  EXPECT_EQ(beside.text, "-100");
  const engine::Vec3 overPad = rise.transform().position();
  EXPECT_LT(glm::distance(engine::Vec2(overPad.x, overPad.z), engine::Vec2(3, 0)), 0.5f) << "over the pad";
}

// Digits are cut off, not rounded: 1999999 reads 1.9M and 999999 stays 999K. From 100 of a unit on
// the decimal goes, as in 123K; 1000, 9000 and 10000 have none either, while 12000 keeps its .0.
TEST(WorkshopBalance, ShortFormOfTheBalance) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1K"},
      {1050, "1.0K"},
      {1250, "1.2K"},
      {9000, "9K"},
      {10000, "10K"},
      {12000, "12.0K"},
      {12500, "12.5K"},
      {123456, "123K"},
      {999999, "999K"},
      {1000000, "1.0M"},
      {1999999, "1.9M"},
      {10000000, "10.0M"},
      {12345678, "12.3M"},
      {123456789, "123M"},
      {1234567890, "1.2B"},
      {-20, "-20"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(LevelMangement::GetSmplifiedCost(value), text) << value;
}

TEST(WorkshopBalance, AddingMoneyRefreshesTheLabel) {
  // 950 + 100 crosses 1000, so the label must change form, and no step is run: AddMoney itself has
  // to write the text.
  WorkshopSite s(950);
  auto* label = s.world.createObject("Label").addComponent<engine::UiText>();
  s.level->money_text = label;
  s.level->AddMoney(100);
  EXPECT_EQ(s.level->BankBalance, 1050);
  EXPECT_EQ(label->text, "1.0K");
}

}  // namespace
}  // namespace workshop
