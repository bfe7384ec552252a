/*
 * Drives a simulated player on and off a pad that drains the wallet over about two seconds, and
 * checks where the money, the saved price and the completion count end up. The tests build a fresh
 * PadSite, set the wallet and the price, then move the player and advance the frames, because
 * payments happen only as time passes. The remaining price lives in the preference store as text
 * under "treeAreacurrency", so a test can leave, damage or replace it there and watch the pad
 * react. The last tests follow the bills that fly from the pool to the pad while it is being paid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/rooms/CashOnSpend.h"
#include "tests/game/support/PadSite.h"

namespace Generic {
namespace {

using test::PadSite;

// Fits only amounts within the range of a double; the test with huge prices compares IdleCurrency
// values, or Value and Exp, directly.
double real(const IdleCurrency& amount) { return amount.RealValue(); }

// One visit of `seconds` on a pad: after it, the wallet, the saved price and the completions.
TEST(UnlockPad, AVisitPaysWhatTheWalletHasAndCompletesOnlyWhenPaidInFull) {
  // Equal "at most" and "at least" bounds pin a result exactly. The short wallet gets a range: 40
  // against a price of 100 may stop with up to 0.84 unpaid, about one frame's payment, which
  // leaves the price between 60 and 61.
  struct Case {
    const char* name;
    double price, wallet;
    double walletAfterAtMost, walletAfterAtLeast;
    double priceAfterAtMost, priceAfterAtLeast;
    int completions;
    bool notEnough;
  };
  // At 60 frames a second a 2 s countdown of 100 pays about 0.83 a frame.
  const Case cases[] = {
      {"enough money", 100, 1000, 900, 900, 0, 0, 1, false},
      {"exactly the price", 100, 100, 0, 0, 0, 0, 1, false},
      {"too little money", 100, 40, 0.84, 0, 61, 60, 0, true},
      {"no money at all", 100, 0, 0, 0, 100, 100, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PadSite s;
    s.setMoney(IdleCurrency(c.wallet), IdleCurrency(c.price));
    engine::LogCapture log;
    s.stepOn();
    // Half a second longer than the countdown, so the visit has ended either in completion or in
    // the refusal.
    s.site.stepSeconds(2.5);
    EXPECT_LE(real(s.money()), c.walletAfterAtMost + 1e-9);
    EXPECT_GE(real(s.money()), c.walletAfterAtLeast - 1e-9);
    EXPECT_LE(real(s.price()), c.priceAfterAtMost + 1e-9);
    EXPECT_GE(real(s.price()), c.priceAfterAtLeast - 1e-9);
    EXPECT_EQ(s.completions, c.completions);
    // Compared as an equality, so the message must also be absent in the rows that pay in full.
    EXPECT_EQ(log.contains("Not Enough Money"), c.notEnough);
    EXPECT_EQ(s.site.bubbleText() == "Need more money", c.notEnough) << "notification 0";
    EXPECT_FALSE(s.pad->IsCountingDown()) << "the countdown is over";
  }
}

TEST(UnlockPad, APartlyPaidPadIsFinishedOnALaterVisit) {
  PadSite s;
  s.setMoney(IdleCurrency(40), IdleCurrency(100));
  s.stepOn();
  s.site.stepSeconds(2.5);
  s.stepOff();
  s.site.stepSeconds(0.5);
  // The first visit put in 40 of 100, so these 60 are just what the pad still asks.
  s.site.wallet->AddMoney(IdleCurrency(60));
  s.stepOn();
  s.site.stepSeconds(2.5);
  EXPECT_EQ(s.completions, 1);
  EXPECT_EQ(s.price().Value, 0.0);
  EXPECT_LT(real(s.money()), 1.0);
  // The text is a mantissa and a power of ten joined by a dash, so a fully paid price is saved as
  // zero times ten to the zero.
  EXPECT_EQ(engine::PreferenceStore::current().getString("treeAreacurrency"), "0-0");
}

TEST(UnlockPad, LeavingMidwayKeepsTheRestForAFullCountdownNextTime) {
  PadSite s;
  s.setMoney(IdleCurrency(1000), IdleCurrency(100));
  s.stepOn();
  s.site.stepSeconds(1.0);
  s.stepOff();
  s.site.stepSeconds(0.5);
  // One second of two pays half of 100; the tolerance of 2.5 is about three frames of payment.
  EXPECT_NEAR(real(s.price()), 50, 2.5);
  EXPECT_FALSE(s.pad->IsCountingDown());
  const double left = real(s.price());
  // 1000 in the wallet less a price of 100 is 900, and a payment lowers both by the same amount,
  // so the difference holds at whatever frame the player left.
  EXPECT_NEAR(real(s.money()) - left, 900, 1e-9) << "what left the wallet went into the pad";
  EXPECT_EQ(s.priceLabel->text, std::to_string(std::lround(left)));

  s.stepOn();
  s.site.stepSeconds(1.0);
  // Tells a fresh countdown from a resumed one: at the old rate of 50 a second the remaining 50
  // would be gone by now, while a new two-second countdown leaves about 25.
  EXPECT_NEAR(real(s.price()), left / 2, 1.5) << "the rest is counted down over a full 2 s";
  s.site.stepSeconds(1.5);
  EXPECT_EQ(s.completions, 1);
  EXPECT_NEAR(real(s.money()), 900, 1e-9);
}

// Frame by frame, the wallet plus what the pad has received is what the wallet held before the
// visit: the wallet minus the remaining price never changes.
TEST(UnlockPad, WhatLeavesTheWalletIsWhatThePadReceives) {
  PadSite s;
  s.setMoney(IdleCurrency(70), IdleCurrency(100));
  const double balance = 70 - 100;
  s.stepOn();
  for (int frame = 0; frame < 200; ++frame) {
    // Frames 0 to 59 pay about 50, which leaves about 20 in the wallet and 50 to pay. From frame
    // 90 the rest drains at about 0.42 a frame, so the wallet runs dry some 48 frames later, well
    // inside the loop. The balance is thus checked while paying, while away and after the money is
    // gone.
    if (frame == 60) s.stepOff();
    if (frame == 90) s.stepOn();
    s.site.step(1);
    ASSERT_NEAR(real(s.money()) - real(s.price()), balance, 1e-9) << "frame " << frame;
    ASSERT_GE(s.money().Value, 0.0);
  }
}

TEST(UnlockPad, ExactBalancesCompleteAtAnyFrameRate) {
  // Values such as 0.3 and 7/3 have no exact binary form, so the sum of the frame payments can
  // drift from the price.
  const double prices[] = {50, 0.3, 12345.678, 999999.999, 7.0 / 3.0};
  // The last frame length does not divide two seconds evenly, so the final step is a partial one.
  const double frames[] = {1.0 / 30, 1.0 / 60, 1.0 / 90, 1.0 / 144, 0.0137};
  for (double price : prices) {
    for (double frame : frames) {
      SCOPED_TRACE("price " + std::to_string(price) + ", frame " + std::to_string(frame));
      PadSite s;
      // The wallet holds not a fraction more than the price, so steps that added up to too much
      // would end in a refusal instead of a completion.
      s.setMoney(IdleCurrency(price), IdleCurrency(price));
      engine::LogCapture log;
      s.stepOn();
      s.site.stepSeconds(2.5, frame);
      EXPECT_EQ(s.completions, 1);
      EXPECT_EQ(s.price().Value, 0.0);
      // The bound scales with the price: for 12345.678 it allows about 0.012.
      EXPECT_LT(real(s.money()), price * 1e-6);
      EXPECT_FALSE(log.contains("Not Enough Money"));
    }
  }
}

TEST(UnlockPad, PricesPastFloatAndDoubleRangeCountDownToTheLastUnit) {
  struct Case {
    const char* name;
    IdleCurrency price;
  };
  // The second argument is a power of ten: 0.1 with 46 is 1e45, beyond a float, and 0.5 with 400
  // is beyond a double as well.
  const Case cases[] = {{"1e45", IdleCurrency(0.1, 46)},
                        {"past the double range", IdleCurrency(0.5, 400)},
                        {"an odd mantissa", IdleCurrency(0.123456789, 60)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PadSite s;
    s.setMoney(c.price * 3, c.price);
    s.stepOn();
    s.site.stepSeconds(1.0);
    EXPECT_FALSE(s.priceLabel->text.empty());
    // Compared as IdleCurrency, since the second row has no finite double value.
    EXPECT_LT(s.price(), c.price);
    EXPECT_GT(s.price(), IdleCurrency());
    s.site.stepSeconds(1.5);
    EXPECT_EQ(s.completions, 1);
    EXPECT_EQ(s.price().Value, 0.0);
    const IdleCurrency left = s.money();
    // Power and mantissa are compared apart, which keeps the check precise at any size.
    EXPECT_EQ(left.Exp, (c.price * 2).Exp);
    EXPECT_NEAR(left.Value, (c.price * 2).Value, 1e-12) << "two prices left of three";
    EXPECT_EQ(s.priceLabel->text, "0");
  }
}

TEST(UnlockPad, AFreePadCompletesOnceAtOnceUntilShownAgain) {
  PadSite s;
  // A default IdleCurrency is zero, which makes the pad free.
  s.setMoney(IdleCurrency(500), IdleCurrency());
  s.stepOn();
  // Two frames are enough: with nothing to pay there is no two-second wait.
  s.site.step(2);
  EXPECT_EQ(s.completions, 1);
  s.site.stepSeconds(3);
  EXPECT_EQ(s.completions, 1) << "standing on it runs nothing more";
  s.stepOff();
  s.site.step(3);
  s.stepOn();
  s.site.stepSeconds(3);
  EXPECT_EQ(s.completions, 1) << "nor does entering again in the same showing";

  // Switching the object off and on starts a new showing. The player has not stepped off since the
  // last entry, so the pad has to notice someone who is already standing on it.
  s.pad->gameObject().setActive(false);
  s.pad->gameObject().setActive(true);
  s.site.step(3);
  EXPECT_EQ(s.completions, 2) << "shown again under the player, it completes once more";
  EXPECT_DOUBLE_EQ(real(s.money()), 500);
}

TEST(UnlockPad, EnteringTwiceRunsOneCountdownAndThePriceNeverRises) {
  PadSite s;
  s.setMoney(IdleCurrency(1000), IdleCurrency(100));
  s.stepOn();
  s.site.stepSeconds(1.0);
  engine::Collider& mover = *s.site.playerObject->getComponent<engine::CharacterMover>();
  // A second Enter with no Exit before it, sent in the middle of the running countdown.
  s.pad->sendTrigger(engine::TriggerPhase::Enter, mover);
  double last = real(s.price());
  for (int frame = 0; frame < 150; ++frame) {
    s.site.step(1);
    ASSERT_LE(real(s.price()), last + 1e-12) << "frame " << frame;
    last = real(s.price());
  }
  EXPECT_EQ(s.completions, 1);
  // Two countdowns side by side could take more than the price; 900 shows that 100 left the wallet
  // once.
  EXPECT_NEAR(real(s.money()), 900, 1e-9);
}

TEST(UnlockPad, OnlyThePlayerPays) {
  PadSite s;
  s.setMoney(IdleCurrency(1000), IdleCurrency(100));
  // The worker stands at the pad's own x and z while the player never steps on, so any payment
  // would come from the worker.
  Worker& worker = s.site.addWorker({PadSite::kPadAt.x, 0, PadSite::kPadAt.z}, 3);
  (void)worker;
  s.site.stepSeconds(2.5);
  EXPECT_DOUBLE_EQ(real(s.price()), 100);
  EXPECT_DOUBLE_EQ(real(s.money()), 1000);
}

TEST(UnlockPad, TheOwnersPriceIsStoredOnlyWhenNoneIsSaved) {
  PadSite s;
  engine::PreferenceStore& store = engine::PreferenceStore::current();
  s.pad->SetCurrency(IdleCurrency(1100));
  // 1100 is 0.11 times ten to the fourth.
  EXPECT_EQ(store.getString("treeAreacurrency"), "0.11-4");
  EXPECT_EQ(s.priceLabel->text, "1.1K");

  // Stands for a visit that left 250 to pay; the owner's call that follows must not reset it to
  // 1100.
  s.pad->CurrentPrice(IdleCurrency(250));
  s.pad->SetCurrency(IdleCurrency(1100));
  EXPECT_DOUBLE_EQ(real(s.price()), 250) << "a partly paid price is kept";
  EXPECT_EQ(s.priceLabel->text, "250");

  // These fail in different ways: no number, two decimal points, a negative amount, an infinite
  // one and a leading space.
  for (const char* damaged : {"garbage", "1.2.3-4", "-500-0", "inf-0", " 0.5-3"}) {
    SCOPED_TRACE(damaged);
    store.setString("treeAreacurrency", damaged);
    engine::LogCapture log;
    s.pad->SetCurrency(IdleCurrency(1100));
    EXPECT_DOUBLE_EQ(real(s.price()), 1100) << "unreadable text is no free pad";
    EXPECT_TRUE(log.contains("\"treeAreacurrency\""));
  }
  // No SetCurrency follows this write, so the read itself has to fall back to the price the owner
  // gave last.
  store.setString("treeAreacurrency", "-500-0");
  EXPECT_DOUBLE_EQ(real(s.price()), 1100) << "damaged after it was shown: still the full price, not 0";
}

// The label tells a player what a pad asks to the tenth: a price is never rounded up past what the
// wallet may hold.
TEST(UnlockPad, LabelsShowThePriceInShortFormWithTwoDecimals) {
  const std::pair<double, const char*> cases[] = {{2500, "2.5K"}, {1500, "1.5K"},    {1100, "1.1K"},
                                                  {999, "999"},   {12340, "12.34K"}, {2000000, "2M"}};
  for (const auto& [price, shown] : cases) {
    SCOPED_TRACE(shown);
    PadSite s;
    // A saved price would win over the one passed to SetCurrency, and the label would show that
    // instead of the row's.
    engine::PreferenceStore::current().deleteKey("treeAreacurrency");
    s.pad->SetCurrency(IdleCurrency(price));
    EXPECT_EQ(s.priceLabel->text, shown);
  }
}

// Sales add up a hair below their whole sum; the wallet still pays a price equal to it, exactly,
// and the pad's saved rest is always a whole amount.
TEST(UnlockPad, AWalletOfSalesSummingToThePriceBuysItAndEveryRestIsWhole) {
  PadSite s;
  IdleCurrency sales;
  for (int sale = 0; sale < 3; ++sale) sales = sales + IdleCurrency(35);
  // A precondition: if the three sales came to exactly 105, the checks below would pass without
  // testing the drift.
  ASSERT_LT(real(sales), 105.0) << "the drift this guards against";
  s.setMoney(sales, IdleCurrency(105));
  EXPECT_TRUE(s.site.wallet->CheckForAvailableMoney(IdleCurrency(105)));
  // The allowance covers rounding only; a thousandth short is still too little.
  EXPECT_FALSE(s.site.wallet->CheckForAvailableMoney(IdleCurrency(105.001)));
  engine::LogCapture log;
  s.stepOn();
  IdleCurrency walletBefore = s.money();
  IdleCurrency restBefore = s.price();
  for (int frame = 0; frame < 150; ++frame) {
    s.site.step(1);
    const IdleCurrency rest = s.price();
    const std::string saved = engine::PreferenceStore::current().getString("treeAreacurrency");
    ASSERT_NEAR(real(rest), std::round(real(rest)), 1e-9) << "frame " << frame << ": " << saved;
    // The starting price fits as "0.105-3", seven characters; a rest with rounding noise in its
    // mantissa would be far longer.
    ASSERT_LE(saved.size(), 7u) << "a plain amount such as 0.58-2, not " << saved;
    // What the pad got in this frame alone. Comparing with the previous frame instead of the start
    // keeps small errors from adding up over the 150 frames.
    const IdleCurrency received = restBefore - rest;
    ASSERT_NEAR(real(s.money() + received), real(walletBefore), 1e-12) << "frame " << frame;
    walletBefore = s.money();
    restBefore = rest;
  }
  EXPECT_EQ(s.completions, 1);
  EXPECT_EQ(engine::PreferenceStore::current().getString("treeAreacurrency"), "0-0");
  EXPECT_EQ(s.money().Value, 0.0) << "the whole wallet, a hair under the price, paid it";
  EXPECT_FALSE(log.contains("Not Enough"));
}

TEST(UnlockPad, RemainingPricesReadBackAsWritten) {
  PadSite s;
  engine::PreferenceStore& store = engine::PreferenceStore::current();
  // The first two lie below 0.1, where a mantissa with a negative power would put a second dash in
  // the text.
  const IdleCurrency amounts[] = {IdleCurrency(0.054), IdleCurrency(1e-6), IdleCurrency(),
                                  IdleCurrency(0.12, 4)};
  for (const IdleCurrency& amount : amounts) {
    SCOPED_TRACE(amount.ToDashString());
    s.pad->CurrentPrice(amount);
    EXPECT_EQ(store.getString("treeAreacurrency").find('e'), std::string::npos);
    EXPECT_NEAR(real(s.price()), amount.RealValue(), 1e-15 * (1 + amount.RealValue()));
  }
  // Here a minus sign stands next to the separating dash or inside the number. They must read as
  // 0.054 and 0.0000012, both above zero and below 0.1.
  for (const char* older : {"0.54--1", "1.2E-06-0"}) {
    SCOPED_TRACE(older);
    store.setString("treeAreacurrency", older);
    EXPECT_GT(s.price(), IdleCurrency());
    EXPECT_LT(s.price(), IdleCurrency(0.1));
  }
}

TEST(UnlockPad, EveryPaidStepLaunchesABillWhileOneIsFree) {
  PadSite s(3);
  ASSERT_EQ(s.pool->pooledObjects.size(), 3u);
  EXPECT_EQ(s.flying(), 0);
  for (const auto& bill : s.pool->pooledObjects) EXPECT_EQ(bill->transform().parent(), &s.pool->transform());

  s.setMoney(IdleCurrency(1000), IdleCurrency(100));
  s.stepOn();
  int most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    s.site.step(1);
    // Bills land and are launched again during the second, so the peak is kept and not the last
    // count.
    most = std::max(most, s.flying());
  }
  EXPECT_EQ(most, 3) << "never more than the pool";
  // One second pays about 50 of 100, even though three bills cannot cover a payment in each frame.
  EXPECT_LT(real(s.price()), 60) << "payment goes on without free bills";
  EXPECT_EQ(s.pool->UnlockObj.get(), &s.pad->gameObject());
  ASSERT_EQ(s.pool->waypointList.size(), 4u);
  EXPECT_EQ(s.pool->waypointList[3].get(), &s.pad->transform());

  s.stepOff();
  s.site.stepSeconds(0.6);
  EXPECT_EQ(s.flying(), 0) << "every flight lands within half a second";
}

TEST(UnlockPad, ABillFliesTheCurveFromItsStartToThePad) {
  PadSite s(1);
  // Launches a bill directly, with no payment or player involved.
  s.pool->StartPooling(s.pad->gameObject());
  engine::GameObject& bill = *s.pool->pooledObjects[0];
  const CashOnSpend& flight = *bill.getComponent<CashOnSpend>();
  ASSERT_EQ(flight.waypoint_points.size(), 4u);
  EXPECT_EQ(bill.transform().position(), flight.waypoint_points[0]);
  EXPECT_EQ(flight.waypoint_points[3], s.pad->transform().position());
  float highest = 0;
  while (bill.activeSelf()) {
    s.site.step(1);
    highest = std::max(highest, bill.transform().position().y);
    // Ends the loop if the bill never lands.
    ASSERT_LT(s.site.world.time().time(), 1.0);
  }
  EXPECT_GT(highest, 1.5f) << "pulled up by the middle points";
  EXPECT_LT(glm::length(bill.transform().position() - s.pad->transform().position()), 1e-4f);
  // With a pool of one, this can launch only if the landed bill went back into use.
  s.pool->StartPooling(s.pad->gameObject());
  EXPECT_TRUE(bill.activeSelf()) << "a landed bill is free again";
}

}  // namespace
}  // namespace Generic
