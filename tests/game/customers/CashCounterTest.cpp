// The cash counter: the queue served while the player stands at the counter or a cashier is hired,
// the payment counted at the start of a serving, the cash pile and its collection into the wallet,
// and the counter's one-time hint.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/sales/CashMove.h"
#include "tests/game/customers/CustomerSite.h"

namespace Generic {
namespace {

using test::CustomerSite;

// A serving: the goods fly into the box (0.4 s), the box closes (2 s) and flies back (0.2 s); the
// customer leaves 0.8 s later, when its notes land on the pile.
constexpr double kBoxBack = 2.6;
constexpr double kNotesLand = kBoxBack + 0.8;

// Reads the saved wallet value by its key, not the wallet object or its label, so a test sees what
// was really stored. With nothing earned it equals IdleCurrency().
IdleCurrency money() { return Playerprefs_wrapper::GetIdleCurrency(CurrencyController::kMoneyKey); }

// Moves the player in one jump and then steps two frames, so the contact with the zone has been
// noticed by the time this returns. Callers check the started serving straight afterwards.
void enterZone(CustomerSite& s) {
  s.site.placePlayer(CustomerSite::kZoneAt);
  s.site.step(2);
}

// The counterpart of enterZone, with the same two frames to let the end of the contact reach the
// counter.
void leaveZone(CustomerSite& s) {
  s.site.placePlayer(CustomerSite::kAway);
  s.site.step(2);
}

// The boxes standing at the counter, switched on or not.
std::vector<engine::GameObject*> boxesAt(CustomerSite& s) {
  // Looks through the direct children of the counter for clones of the template that CustomerSite
  // names "PackBox". Renaming that template makes this list empty and fails the size check in the
  // test below.
  std::vector<engine::GameObject*> boxes;
  for (engine::Transform* child : s.counter->transform().children())
    if (child->gameObject().name() == "PackBox(Clone)") boxes.push_back(&child->gameObject());
  return boxes;
}

// Runs two servings back to back and holds on to the first box's pointer. Comparing later lists
// with that one pointer shows that the box is reused, since a newly made box would have another
// address or make the list longer.
TEST(CashCounter, OneBoxPacksEverySaleAndOpensAgainForEachOne) {
  CustomerSite s;
  s.queueCustomer(12);
  s.queueCustomer(20);
  enterZone(s);
  ASSERT_EQ(boxesAt(s).size(), 1u);
  engine::GameObject* box = boxesAt(s).front();
  // Remembered before the box flies to the customer, so its return to the same place can be
  // measured.
  const engine::Vec3 spot = box->transform().position();
  auto* animator = box->getComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->stateName(), "Open");

  // At 2 s the goods are in (0.4 s) and the lid is closing until about 2.4 s, so the state must
  // have left "Open".
  s.site.stepSeconds(2);
  EXPECT_NE(animator->stateName(), "Open") << "closed over the first sale's goods";
  ASSERT_TRUE(s.runUntil([&] { return s.counter->customerList.size() == 1; }, 2.5));
  // The second sale is being packed: in the same box, back on its spot and open.
  EXPECT_EQ(boxesAt(s), std::vector<engine::GameObject*>{box});
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(animator->stateName(), "Open");
  // A trigger left set from the first sale could close the box too early over the second sale's
  // goods.
  EXPECT_FALSE(animator->isTriggerSet("close_box"));
  EXPECT_LT(glm::distance(box->transform().position(), spot), 1e-4f);

  // The second serving started when the first customer left the list, so one full serving of 2.6 s
  // is enough for it.
  ASSERT_TRUE(s.runUntil([&] { return s.counter->customerList.empty(); }, kBoxBack));
  EXPECT_EQ(boxesAt(s), std::vector<engine::GameObject*>{box});
  EXPECT_FALSE(box->activeSelf()) << "kept, switched off, for the next sale";
}

// Follows two customers through the whole course of a sale: waiting unserved, payment, packing,
// the box in the hands, the notes on the pile and the way out. The player stays in the zone from
// the first serving on, so the second one starts without another step into it.
TEST(CashCounter, ServesTheQueueInArrivalOrderOnceThePlayerComesAndTheHintOnlyOnce) {
  CustomerSite s;
  Customer_Controller& first = s.queueCustomer(12);
  Customer_Controller& second = s.queueCustomer(20);
  EXPECT_TRUE(s.hint->activeSelf());
  s.site.stepSeconds(3);
  EXPECT_FALSE(s.counter->isCustomerAnim_ongoing) << "nobody serves while the player is away";
  EXPECT_EQ(s.counter->cashAvailable, IdleCurrency());

  enterZone(s);
  // Taken after the two frames of enterZone, slightly later than the real start. The tolerance of
  // 0.05 s below absorbs this.
  const double served = s.now();
  EXPECT_TRUE(s.counter->queueHandler->isPlayerTriggered);
  EXPECT_TRUE(s.counter->isCustomerAnim_ongoing);
  EXPECT_EQ(s.counter->cashAvailable, IdleCurrency(12)) << "counted at the start of the serving";
  EXPECT_FALSE(s.hint->activeSelf());
  EXPECT_FALSE(CashCounterController::IsTutorial()) << "the hint is used up for good";
  EXPECT_EQ(first.anim_currentState, Player_stat::normal);

  s.site.stepSeconds(0.5);
  // Index 0 is the chair, because the template lists the chair before the box.
  engine::GameObject* chair = first.current_itemholding_stat.holdingItemDetails[0].itemObject.get();
  ASSERT_NE(chair, nullptr) << "kept for the customer's next visit";
  EXPECT_FALSE(chair->activeSelf()) << "packed into the box";
  ASSERT_TRUE(s.runUntil([&] { return s.counter->customerList.size() == 1; }, 2.5));
  EXPECT_NEAR(s.now() - served, kBoxBack, 0.05) << "the next serving starts when the box is back";
  EXPECT_TRUE(s.showsInHands(first, Holding_item::Box));
  EXPECT_EQ(first.anim_currentState, Player_stat::holding);
  EXPECT_EQ(s.counter->customerList.front().get(), &second);
  // Both sales are in, 12 + 20 = 32, though the second is still being packed: the serving of the
  // second customer began as the first left the list, and payment is counted at that start.
  EXPECT_EQ(s.counter->cashAvailable, IdleCurrency(32));
  EXPECT_TRUE(s.stream->startPoolEnable) << "notes stream to the counter";
  // The first customer is already off the list and holds its box, yet it stays in this state for
  // another 0.8 s until its notes land.
  EXPECT_EQ(first.currentStatus, CustomerStatus::WaitingForItem);

  // Steps 3.4 - 2.6 + 0.05 = 0.85 s, just past the landing of the first sale's notes.
  s.site.stepSeconds(kNotesLand - kBoxBack + 0.05);
  // One sale puts five notes on the pile, whatever its price.
  EXPECT_EQ(s.pileNotes().size(), 5u);
  EXPECT_FALSE(s.stream->startPoolEnable);
  EXPECT_EQ(first.currentStatus, CustomerStatus::Exit);
  EXPECT_EQ(first.currentPos, CustomerSite::kSpawnAt[0]) << "out by the first spawn point";
  EXPECT_TRUE(first.HappyEmoji->activeSelf());
  EXPECT_FALSE(first.SadEmoji->activeSelf());

  // The second serving is already 0.85 s old here, so about 1.75 s of it remain. The extra second
  // after it covers the 0.8 s until its notes land, giving 5 + 5 = 10.
  ASSERT_TRUE(s.runUntil([&] { return s.counter->customerList.empty(); }, kBoxBack));
  s.site.stepSeconds(1);
  EXPECT_EQ(s.pileNotes().size(), 10u);
  EXPECT_EQ(money(), IdleCurrency()) << "the sales wait on the pile";

  s.queueCustomer(12);
  EXPECT_FALSE(s.hint->activeSelf()) << "a used-up hint never returns";
}

// The player leaves 1 s into a serving. What is under way must run to its end, while the next
// customer must stay queued and unpaid.
TEST(CashCounter, LeavingTheZoneFinishesTheServingButStartsNoNext) {
  CustomerSite s;
  Customer_Controller& first = s.queueCustomer(12);
  Customer_Controller& second = s.queueCustomer(20);
  enterZone(s);
  s.site.stepSeconds(1);
  leaveZone(s);
  EXPECT_FALSE(s.counter->player_cashierEnabled);
  // Together with the second before it this makes about 4.4 s, past both the 2.6 s at which a next
  // serving would have begun and the 3.4 s at which the notes land.
  s.site.stepSeconds(kNotesLand);
  EXPECT_EQ(first.currentStatus, CustomerStatus::Exit);
  EXPECT_EQ(s.pileNotes().size(), 5u);
  ASSERT_EQ(s.counter->customerList.size(), 1u);
  EXPECT_EQ(s.counter->customerList.front().get(), &second);
  EXPECT_FALSE(s.counter->isCustomerAnim_ongoing);
  // Still 12: the 20 of the second customer would have been added as soon as its serving started.
  EXPECT_EQ(s.counter->cashAvailable, IdleCurrency(12));
}

// The player stays away throughout, so servings come from the cashier alone. Two ways to start one
// are covered: hiring while somebody waits, and an arrival at an idle counter.
TEST(CashCounter, AHiredCashierServesEveryLaterArrivalWithoutThePlayer) {
  CustomerSite s;
  Customer_Controller& waiting = s.queueCustomer(12);
  s.counter->OnCashierEnabled();
  EXPECT_TRUE(s.counter->isCustomerAnim_ongoing) << "the waiting customer first";
  s.site.stepSeconds(kNotesLand + 0.1);
  EXPECT_EQ(waiting.currentStatus, CustomerStatus::Exit);

  Customer_Controller& later = s.queueCustomer(20);
  // Holds without a single frame in between, so handing the customer to the counter starts the
  // serving in the same call.
  EXPECT_TRUE(s.counter->isCustomerAnim_ongoing);
  s.site.stepSeconds(kNotesLand + 0.1);
  EXPECT_EQ(later.currentStatus, CustomerStatus::Exit);
  EXPECT_EQ(s.counter->cashAvailable, IdleCurrency(32));
  EXPECT_EQ(money(), IdleCurrency()) << "collecting is still the player's walk";
}

TEST(CashCounter, ACustomerShowingNoGoodsIsStillServedSoTheQueueKeepsMoving) {
  engine::LogCapture log;
  CustomerSite s;
  Customer_Controller& bare = s.queueCustomer(12);
  // Removes the chair from the hands while its entry stays in the list, then steps a frame so the
  // removal has taken effect before the serving looks for the goods.
  s.site.world.destroy(*bare.current_itemholding_stat.holdingItemDetails[0].itemObject);
  s.site.step();
  Customer_Controller& next = s.queueCustomer(20);
  enterZone(s);
  EXPECT_TRUE(log.contains("shows no furniture_chair"));
  s.site.stepSeconds(kBoxBack + 0.1);
  EXPECT_TRUE(s.showsInHands(bare, Holding_item::Box));
  EXPECT_EQ(s.counter->customerList.front().get(), &next) << "the next serving has started";
  // The sale counts even with nothing to pack: 12 from this customer and 20 from the next, whose
  // serving has begun.
  EXPECT_EQ(s.counter->cashAvailable, IdleCurrency(32));
}

// Adds notes directly, without sales, to check where each one lies.
TEST(CashCounter, ThePileFillsAllButTheLastBaseLayerByLayer) {
  CustomerSite s;
  s.counter->AddCurrencyPile();
  s.counter->AddCurrencyPile();
  const std::vector<engine::GameObject*> notes = s.pileNotes();
  ASSERT_EQ(notes.size(), 10u);
  for (int n = 0; n < 10; ++n) {
    // Note n belongs on base n % 2 in layer n / 2. Note 7, for example, lies on the second base in
    // layer 3, which is 0.3 above it. The third base never gets a note.
    const engine::Vec3 base = s.bases[n % 2]->localPosition();
    const engine::Vec3 expected{base.x, base.y + CustomerSite::kLayer * static_cast<float>(n / 2), base.z};
    EXPECT_LT(glm::length(notes[static_cast<std::size_t>(n)]->transform().position() - expected), 1e-5f)
        << "note " << n;
  }
  // The index counts notes over all layers, so it is also the place of the next note.
  EXPECT_EQ(s.counter->currentIndex, 10);
}

// Twelve sales would bring 60 notes to a pile that holds (3 - 1) * 3 = 6. The first sale lays
// five, the second one more, and the money of the remaining sales must still be counted.
TEST(CashCounter, AFullPileTakesNoMoreNotesButCollectingPaysEverySale) {
  CustomerSite s;
  s.counter->maxPileLayers = 3;
  ASSERT_EQ(s.counter->PileCapacity(), 6) << "two bases in use, three layers";
  s.counter->OnCashierEnabled();
  constexpr int kSales = 12;
  for (int n = 0; n < kSales; ++n) {
    s.queueCustomer(CustomerSite::kChairCost);
    // Each sale runs to its end before the next customer arrives, so no serving overlaps another.
    s.site.stepSeconds(kNotesLand + 0.1);
  }
  EXPECT_EQ(s.pileNotes().size(), 6u) << "the pile stops growing once full";
  // Counts every child of the holder, moving or resting, so surplus notes cannot be hidden in it.
  EXPECT_EQ(s.counter->cashHolder->childCount(), 6u);
  EXPECT_EQ(s.counter->currentIndex, 6);
  for (engine::GameObject* note : s.pileNotes())
    EXPECT_LT(note->transform().position().y, s.bases[0]->localPosition().y + 2.5f * CustomerSite::kLayer)
        << "no note above the third layer";

  s.site.placePlayer(CustomerSite::kPileAt);
  s.site.step(2);
  // The payout follows the counted sales and not the notes: 12 * 12 = 144 from only six notes.
  EXPECT_NEAR(money().RealValue(), kSales * CustomerSite::kChairCost, 1e-9) << "every sale is paid";
  // The player steps off the pile first, since notes that land while it stands there would be
  // collected at once.
  s.site.placePlayer(CustomerSite::kAway);
  s.site.step(2);
  s.queueCustomer(CustomerSite::kChairCost);
  s.site.stepSeconds(kNotesLand + 0.1);
  EXPECT_EQ(s.pileNotes().size(), 5u) << "a collected pile starts again";
}

// Checks that resting notes are what triggers collecting: counted cash alone is not enough, and
// the first batch of notes then pays the whole amount.
TEST(CashCounter, WalkingToThePileCollectsTheSalesOnceAndOnlyWhenNotesRestThere) {
  CustomerSite s;
  s.site.step();  // the counter has started (and found no sales saved)
  s.counter->cashAvailable = IdleCurrency(30);
  s.site.placePlayer(CustomerSite::kPileAt);
  s.site.step(3);
  EXPECT_EQ(money(), IdleCurrency()) << "no resting note, nothing collected";
  EXPECT_EQ(s.counter->cashAvailable, IdleCurrency(30));

  // The player already stands at the pile, so collecting must start from the new notes, with no
  // fresh step into the area.
  s.counter->AddCurrencyPile();
  s.site.step();
  EXPECT_EQ(money(), IdleCurrency(30));
  EXPECT_EQ(s.counter->cashAvailable, IdleCurrency());
  EXPECT_EQ(s.counter->currentIndex, 0) << "a new pile starts at the first base";
  // Notes in flight are still children of the holder, but pileNotes leaves them out. The holder is
  // therefore checked for emptiness only after 3 s.
  EXPECT_TRUE(s.pileNotes().empty()) << "every note flies to the player";
  s.site.stepSeconds(3);
  EXPECT_EQ(s.counter->cashHolder->childCount(), 0u) << "and vanishes there";
  EXPECT_EQ(money(), IdleCurrency(30)) << "collected once";
  EXPECT_EQ(s.site.walletLabel->text, "30");
}

// Hiring the cashier starts the serving and counts the 12 at once. The counter is then destroyed
// before any note lands, and the wallet must go from 100 to 112.
TEST(CashCounter, EndingTheSceneWithUncollectedSalesPutsThemInTheWallet) {
  CustomerSite s;
  s.site.wallet->Currency(IdleCurrency(100));
  s.queueCustomer(12);
  s.counter->OnCashierEnabled();
  s.site.world.destroy(s.counter->gameObject());
  s.site.step();
  EXPECT_NEAR(money().RealValue(), 112, 1e-9);
  EXPECT_EQ(engine::PreferenceStore::current().getString(CashCounterController::kSalesKey), "0-0")
      << "and are no longer saved as uncollected";
}

// Each sale is saved as it is counted; a game killed with notes on the table shows them again at the
// next start, and collecting them pays every sale once.
TEST(CashCounter, UncollectedSalesSurviveAKillAndLieOnTheTableAgain) {
  // Declared outside the block so that the copied store outlives the first shop.
  std::shared_ptr<engine::MemoryPreferenceStore> afterKill;
  {
    CustomerSite s;
    s.counter->OnCashierEnabled();
    s.queueCustomer(12);
    // The saved text is a number, a dash and a power of ten: "0.12-2" is 0.12 * 10^2 = 12, and
    // "0.32-2" further down is 32.
    EXPECT_EQ(engine::PreferenceStore::current().getString(CashCounterController::kSalesKey), "0.12-2")
        << "saved in the frame the sale is counted";
    s.site.stepSeconds(kNotesLand + 0.1);
    // Its serving starts immediately, so the store already holds 12 + 20 when the copy is taken
    // 0.1 s later. The copy must be made inside the block, because the end of the scene moves the
    // sales to the wallet and clears the saved value.
    s.queueCustomer(20);
    s.site.stepSeconds(0.1);
    // Killed now: the store keeps what was written, the counter never sees the scene end.
    afterKill = std::make_shared<engine::MemoryPreferenceStore>(
        dynamic_cast<engine::MemoryPreferenceStore&>(engine::PreferenceStore::current()));
  }
  EXPECT_EQ(afterKill->getString(CashCounterController::kSalesKey), "0.32-2");

  // The store is replaced after the new shop is built but before its first frame, in which the
  // counter starts and loads the saved sales.
  CustomerSite s;
  engine::PreferenceStore::setCurrent(afterKill);
  s.site.step();
  EXPECT_NEAR(s.counter->cashAvailable.RealValue(), 32, 1e-9);
  // Five notes stand for the whole 32, although it came from two sales.
  EXPECT_EQ(s.pileNotes().size(), 5u) << "the sales show on the table";
  s.site.placePlayer(CustomerSite::kPileAt);
  s.site.step(2);
  EXPECT_NEAR(money().RealValue(), 32, 1e-9);
  EXPECT_EQ(afterKill->getString(CashCounterController::kSalesKey), "0-0");
  // The player is still at the pile, so a second payment would show up during these 3 s.
  s.site.stepSeconds(3);
  EXPECT_NEAR(money().RealValue(), 32, 1e-9) << "paid once";
}

}  // namespace
}  // namespace Generic
