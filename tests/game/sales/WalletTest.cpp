/*
 * Checks the wallet: how amounts are shown, saved, paid and read back. The saved text under
 * "money" is the real balance, and the wallet reads it anew instead of trusting a copy, so the
 * tests change the store directly and expect the wallet to follow. Additions and payments can
 * carry further keys that are saved together with the money. The label cases need no site, while
 * the others get a fresh GameSite from the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/game/support/GameSite.h"

namespace Generic {
namespace {

using test::GameSite;

engine::PreferenceStore& store() { return engine::PreferenceStore::current(); }

// The framework builds a new fixture for each test, so no balance or label carries over.
class Wallet : public ::testing::Test {
 protected:
  GameSite site;
};

TEST(WalletLabel, ShowsTheWholeAmountInShortForm) {
  struct Case {
    const char* name;
    IdleCurrency amount;
    const char* shown;
  };
  const IdleCurrency thirty(30);
  // Below 1000 the fraction is cut, so 999.5 shows 999. From 1000 on the scaled number is rounded
  // to two decimals: 1999 is 1.999K and shows as 2K, and 1415 becomes 1.42K. The sums and 0.29
  // times 100 can land a hair under a whole number, and a plain cut would then show one too few.
  const Case cases[] = {
      {"nothing", IdleCurrency(), "0"},
      {"the cash box", IdleCurrency(1100), "1.1K"},
      {"a fraction", IdleCurrency(999.5), "999"},
      {"two decimals at most", IdleCurrency(1999), "2K"},
      {"2,500", IdleCurrency(2500), "2.5K"},
      {"29 is no 28", IdleCurrency(0.29, 2), "29"},
      {"57", IdleCurrency(57), "57"},
      {"three sales of 30", thirty + thirty + thirty, "90"},
      {"rounded from the decimal text", IdleCurrency(1415), "1.42K"},
      {"below one", IdleCurrency(0.054), "0"},
      {"just under 2^31", IdleCurrency(2147483647.0), "2.15B"},
      {"past 2^31", IdleCurrency(3e9), "3B"},
      {"far past every integer", IdleCurrency(0.5, 40), "5ai"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CurrencyController::ShortText(c.amount), c.shown);
  }
}

TEST_F(Wallet, EveryChangeIsSavedFirstAndTheStoreIsTheAuthority) {
  EXPECT_EQ(site.walletLabel->text, "0");
  site.wallet->AddMoney(IdleCurrency(1100));
  EXPECT_EQ(store().getString("money"), "0.11-4");
  EXPECT_EQ(site.walletLabel->text, "1.1K");

  store().setString("money", "0.25-3");  // written from elsewhere
  EXPECT_DOUBLE_EQ(site.wallet->Currency().RealValue(), 250.0);
  // Adds to the 250 written from elsewhere. A wallet that kept its own copy would reach 1150 here.
  site.wallet->AddMoney(IdleCurrency(50));
  EXPECT_DOUBLE_EQ(site.wallet->Currency().RealValue(), 300.0);

  // Eight sales of 100 show 800, not 799.
  store().setString("money", "0-0");
  for (int i = 0; i < 8; ++i) site.wallet->AddMoney(IdleCurrency(100));
  EXPECT_EQ(site.walletLabel->text, "800");
}

TEST_F(Wallet, AWalletStartsFromTheSavedAmount) {
  // Saved before the second wallet exists, so only its creation step can bring the amount to the
  // label.
  store().setString("money", "0.5-3");
  engine::GameObject& other = site.world.createObject("SecondWallet");
  other.setActive(false);  // so that the label is set before its creation step, as a scene does
  engine::UiText* label = other.addComponent<engine::UiText>();
  CurrencyController* second = other.addComponent<CurrencyController>();
  second->currencyText = label;
  other.setActive(true);
  EXPECT_EQ(label->text, "500");
}

TEST_F(Wallet, PaymentsNeedTheMoneyAndExactAmountsLeaveZero) {
  site.wallet->Currency(IdleCurrency(100));
  EXPECT_TRUE(site.wallet->CheckForAvailableMoney(IdleCurrency(100)));
  EXPECT_FALSE(site.wallet->CheckForAvailableMoney(IdleCurrency(101)));

  engine::LogCapture log;
  // One more than the wallet holds: nothing is taken, and the player gets a notification instead.
  site.wallet->SubtractMoney(IdleCurrency(101));
  EXPECT_TRUE(log.contains("Not Enough Cash"));
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << "a short wallet is the player's news, not an error";
  EXPECT_EQ(site.notifications->_currentActiveCode, 0);
  EXPECT_EQ(site.bubbleText(), "Need more money");
  EXPECT_DOUBLE_EQ(site.wallet->Currency().RealValue(), 100.0);

  site.wallet->SubtractMoney(IdleCurrency(100));
  // Compared with exact zero, since a leftover fraction would stay in the save.
  EXPECT_EQ(site.wallet->Currency().Value, 0.0);
  EXPECT_EQ(site.walletLabel->text, "0");
}

TEST_F(Wallet, AGroupedPaymentSavesBothKeysOrNeither) {
  site.wallet->Currency(IdleCurrency(300));
  // 300 less 120 is 180, saved as 0.18 times ten to the third, and the pad's key is written by the
  // same call.
  EXPECT_TRUE(site.wallet->SubtractMoney(IdleCurrency(120), {{"padcurrency", std::string("0.8-2")}}));
  EXPECT_EQ(store().getString("money"), "0.18-3");
  EXPECT_EQ(store().getString("padcurrency"), "0.8-2");

  // 500 is more than the 180 left, so the call returns false and the pad's key must keep its old
  // text too. Otherwise a pad could count as paid with no money taken.
  EXPECT_FALSE(site.wallet->SubtractMoney(IdleCurrency(500), {{"padcurrency", std::string("0-0")}}));
  EXPECT_EQ(store().getString("money"), "0.18-3");
  EXPECT_EQ(store().getString("padcurrency"), "0.8-2");

  // Additions take extra keys as well, and a value may be an integer instead of text.
  site.wallet->AddMoney(IdleCurrency(20), {{"flag", 1}});
  EXPECT_EQ(store().getString("money"), "0.2-3");
  EXPECT_EQ(store().getInt("flag"), 1);
}

TEST_F(Wallet, SmallAmountsAndOlderSavesReadBack) {
  const IdleCurrency amounts[] = {IdleCurrency(0.054), IdleCurrency(1e-6), IdleCurrency(),
                                  IdleCurrency(0.12, 4)};
  for (const IdleCurrency& amount : amounts) {
    SCOPED_TRACE(amount.ToDashString());
    site.wallet->Currency(amount);
    EXPECT_EQ(store().getString("money").find('e'), std::string::npos) << "plain decimals only";
    // A double dash would mean a negative power, so amounts below 0.1 have to be written with
    // power zero.
    EXPECT_EQ(store().getString("money").find("--"), std::string::npos);
    EXPECT_NEAR(site.wallet->Currency().RealValue(), amount.RealValue(), 1e-15 * (1 + amount.RealValue()));
  }
  // The loop ended with 0.12 times ten to the fourth, so 1200 is what the store still holds.
  EXPECT_EQ(store().getString("money"), "0.12-4");
  // Reads as 0.54 times ten to the minus one; the second dash is the sign of the power.
  store().setString("money", "0.54--1");  // how older builds wrote 0.054
  EXPECT_NEAR(site.wallet->Currency().RealValue(), 0.054, 1e-15);
}

TEST_F(Wallet, RapidAdditionsWaitUntilTheyPass250) {
  site.wallet->AddMoneyRapidly(IdleCurrency(200));
  EXPECT_EQ(site.wallet->Currency().Value, 0.0);
  site.wallet->AddMoneyRapidly(IdleCurrency(50));
  EXPECT_EQ(site.wallet->Currency().Value, 0.0) << "250 is not past 250";
  // The waiting sum goes from 250 to 251 and is paid in whole, not just the last 1.
  site.wallet->AddMoneyRapidly(IdleCurrency(1));
  EXPECT_DOUBLE_EQ(site.wallet->Currency().RealValue(), 251.0);
  // The waiting sum must start again from zero, or the next addition would pay the same 251 again.
  EXPECT_EQ(site.wallet->tempValue.Value, 0.0);
  // Called by its name as text; it adds 10000 to the 251 already there.
  site.wallet->callMethod("AddCurrency_Runtime_cheatCode");
  EXPECT_DOUBLE_EQ(site.wallet->Currency().RealValue(), 10251.0);
}

}  // namespace
}  // namespace Generic
