// The "+N" beside the wallet: it shows each change of the money, sums changes while it shows,
// rises and fades, and tells spending apart from earning. The same figure in the world rises over
// the place where money changed hands.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/ScreenBubble.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/interface/MoneyPopup.h"
#include "game/interface/WorldMoneyPopup.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

// Puts a popup on the site and gives it only its label; the tests change the wallet and step the
// site, and the popup has to notice by itself. The constructor's step runs before the money is
// touched, so the popup is already running when the first change comes.
class MoneyPopupTest : public ::testing::Test {
 protected:
  MoneyPopupTest() {
    engine::GameObject& object = site.world.createObject("Change");
    rect = object.addComponent<engine::UiRect>();
    label = object.addComponent<engine::UiText>();
    popup = object.addComponent<MoneyPopup>();
    popup->label = label;
    site.step();
  }
  test::GameSite site;
  engine::UiRect* rect = nullptr;
  engine::UiText* label = nullptr;
  MoneyPopup* popup = nullptr;
};

TEST_F(MoneyPopupTest, EarningsShowAsOneRisingFigureThatFades) {
  EXPECT_EQ(label->text, "") << "nothing shows while the money stands still";
  const float startY = rect->anchoredPosition.y;
  site.wallet->AddMoney(IdleCurrency(12));
  site.step();
  EXPECT_EQ(label->text, "+12");
  site.stepSeconds(0.3);
  // The first figure is about 0.3 s old and still showing, so the two add up: 12 + 1100 = 1112,
  // written as "+1.11K".
  site.wallet->AddMoney(IdleCurrency(1100));
  site.step();
  EXPECT_EQ(label->text, "+1.11K") << "a second sale while the first shows adds to it";
  site.stepSeconds(0.6);
  EXPECT_GT(rect->anchoredPosition.y, startY) << "it rises";
  EXPECT_LT(label->color.a, 1.0f) << "and fades";
  site.stepSeconds(1.0);
  EXPECT_EQ(label->text, "") << "gone after its time";
  EXPECT_EQ(rect->anchoredPosition.y, startY) << "back in place for the next one";
}

TEST_F(MoneyPopupTest, SpendingShowsAMinusInItsOwnColour) {
  site.wallet->AddMoney(IdleCurrency(500));
  // Two seconds let the figure for the 500 run out, so the payment starts from an empty label.
  site.stepSeconds(2.0);
  site.wallet->SubtractMoney(IdleCurrency(200));
  site.step();
  EXPECT_EQ(label->text, "-200");
  EXPECT_EQ(label->color.r, popup->spendColor.r);
  // The "-200" is still up when the 30 comes in; the label must read "+30" and not the net -170.
  site.wallet->AddMoney(IdleCurrency(30));
  site.step();
  EXPECT_EQ(label->text, "+30") << "a change the other way starts afresh";
  EXPECT_EQ(label->color.g, popup->gainColor.g);
}

// The tests call Show directly, with no wallet behind it. The bubble's icon and background
// strength are set before the object is switched on, because the popup empties the icon between
// rounds and fades the background, and the tests expect the same coin and the same 0.8 back in the
// next round.
class WorldMoneyPopupTest : public ::testing::Test {
 protected:
  WorldMoneyPopupTest() {
    engine::GameObject& object = world.createObject("MoneyRise");
    object.setActive(false);
    bubble = object.addComponent<engine::ScreenBubble>();
    bubble->icon = "icon/coin";
    bubble->background.a = 0.8f;
    popup = object.addComponent<WorldMoneyPopup>();
    popup->bubble = bubble;
    object.setActive(true);
    world.step(kFrame);
  }
  // Runs whole frames until the time is covered, so it can go slightly past it; the checks leave
  // room for that.
  void stepSeconds(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) world.step(kFrame);
  }
  engine::Vec3 at() const { return popup->transform().position(); }

  static constexpr double kFrame = 1.0 / 60;
  static constexpr engine::Vec3 kPile{-6, 1, 0};
  engine::World world;
  engine::ScreenBubble* bubble = nullptr;
  WorldMoneyPopup* popup = nullptr;
};

TEST_F(WorldMoneyPopupTest, CashTakenAtOnePlaceAddsUpRisesThereAndFadesAway) {
  EXPECT_EQ(WorldMoneyPopup::in(world), popup);
  EXPECT_EQ(bubble->text, "") << "nothing shows before money changes hands";
  EXPECT_EQ(bubble->icon, "") << "not even the coin";
  popup->Show(IdleCurrency(100), true, kPile);
  EXPECT_EQ(bubble->text, "+100");
  EXPECT_EQ(bubble->icon, "icon/coin");
  EXPECT_EQ(bubble->color.r, popup->gainColor.r);
  EXPECT_EQ(at(), kPile);
  stepSeconds(0.1);
  // A height difference of 0.1 still counts as the same place, so 100 + 100 shows as one figure.
  popup->Show(IdleCurrency(100), true, kPile + engine::Vec3(0, 0.1f, 0));  // the next bundle, one layer down
  EXPECT_EQ(bubble->text, "+200") << "bundles taken one after another add up";
  stepSeconds(0.5);
  EXPECT_GT(at().y, kPile.y + 0.3f) << "it rises";
  stepSeconds(0.3);
  EXPECT_LT(bubble->background.a, 0.8f) << "and fades towards its end";
  EXPECT_LT(bubble->color.a, 1.0f);
  // This makes 1.1 s since the second bundle, which is longer than a figure lasts.
  stepSeconds(0.3);
  EXPECT_EQ(bubble->text, "") << "gone after its time";
  EXPECT_EQ(bubble->icon, "");

  // The place is the same as before, but the round is over, so it reads 100 again and not 300.
  popup->Show(IdleCurrency(100), true, kPile);
  EXPECT_EQ(bubble->text, "+100") << "a new round starts afresh";
  EXPECT_EQ(bubble->background.a, 0.8f) << "at full strength";
}

TEST_F(WorldMoneyPopupTest, AnotherPlaceOrAPaymentStartsAfreshWhereItHappens) {
  popup->Show(IdleCurrency(100), true, kPile);
  const engine::Vec3 pad{3, 1.2f, -8};
  popup->Show(IdleCurrency(50), false, pad);
  EXPECT_EQ(bubble->text, "-50") << "a payment is not taken off the earnings shown";
  EXPECT_EQ(bubble->color.r, popup->spendColor.r);
  EXPECT_EQ(at(), pad);
  // Same pad and same direction, so the payments add up: 50 + 50.
  popup->Show(IdleCurrency(50), false, pad);
  EXPECT_EQ(bubble->text, "-100");
  popup->Show(IdleCurrency(100), true, pad + engine::Vec3(5, 0, 0));
  EXPECT_EQ(bubble->text, "+100") << "somewhere else: a figure of its own";
}

}  // namespace
}  // namespace Generic
