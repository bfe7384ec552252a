// The "+N" beside the wallet: it shows each change of the money, sums changes while it shows,
// rises and fades, and tells spending apart from earning.
#include <gtest/gtest.h>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/interface/MoneyPopup.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

class MoneyPopupTest : public ::testing::Test {
 protected:
  // The label is wired before the first frame, and that frame passes before a test changes the
  // wallet, so the popup starts from the opening balance.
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
  site.wallet->AddMoney(IdleCurrency(1100));
  // 12 + 1100 = 1112, shown as 1.11K: the sum and not the latest sale alone.
  site.step();
  EXPECT_EQ(label->text, "+1.11K") << "a second sale while the first shows adds to it";
  site.stepSeconds(0.6);
  EXPECT_GT(rect->anchoredPosition.y, startY) << "it rises";
  EXPECT_LT(label->color.a, 1.0f) << "and fades";
  // With this wait, 1.6 s have passed since the second sale.
  site.stepSeconds(1.0);
  EXPECT_EQ(label->text, "") << "gone after its time";
  // The comparison is exact, so a popup that drifted a little with each showing would fail.
  EXPECT_EQ(rect->anchoredPosition.y, startY) << "back in place for the next one";
}

TEST_F(MoneyPopupTest, SpendingShowsAMinusInItsOwnColour) {
  site.wallet->AddMoney(IdleCurrency(500));
  // Two seconds let the +500 run out, so the spending is the only figure in play.
  site.stepSeconds(2.0);
  site.wallet->SubtractMoney(IdleCurrency(200));
  site.step();
  EXPECT_EQ(label->text, "-200");
  EXPECT_EQ(label->color.r, popup->spendColor.r);
  // The -200 is one frame old and still showing; merging the two would give -170.
  site.wallet->AddMoney(IdleCurrency(30));
  site.step();
  EXPECT_EQ(label->text, "+30") << "a change the other way starts afresh";
  EXPECT_EQ(label->color.g, popup->gainColor.g);
}

}  // namespace
}  // namespace Generic
