// The hire panel: prices, faces and purchases row by row; and the affordability check of its buttons.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/game/staff/StaffSite.h"

namespace Generic {
namespace {

using test::StaffSite;

double money(StaffSite& s) { return s.site.wallet->Currency().RealValue(); }

// Row 0 starts at a base price of 100 and a limit of 3. The price is the base times the purchases
// already made plus one, so the wallet falls 10000, 9900, 9700, 9400. The first purchase brings
// the worker with its base capacity of 2; the next two hire nobody and raise that same worker to 3
// and then 4.
TEST(HirePanel, EachPurchaseCostsOneMoreBasePriceUntilTheRowIsMaxed) {
  StaffSite s;
  s.startGame();
  s.site.wallet->Currency(IdleCurrency(10000));
  s.openPanel();
  HireElementClass& row = s.row(StaffSite::kTreeWorker);
  EXPECT_TRUE(row.enable->activeSelf());
  EXPECT_FALSE(row.disable->activeSelf());
  EXPECT_EQ(row.faceImage->sprite, "Tree Worker_on");
  EXPECT_EQ(row.name->text, "Tree Worker");
  EXPECT_EQ(row.counter->text, "Worker");
  EXPECT_EQ(row.hireText->text, "HIRE");
  EXPECT_EQ(row.hireText_disable->text, "HIRE");

  struct Purchase {
    const char* priceShown;
    double walletAfter;
    int capacityAfter;
  };
  const Purchase purchases[] = {{"100", 9900, StaffSite::kBaseCapacity},
                                {"200", 9700, StaffSite::kBaseCapacity + 1},
                                {"300", 9400, StaffSite::kBaseCapacity + 2}};
  // Each pass reads the price before the tap and the results after it, so the passes depend on one
  // another and must stay in this order.
  for (const Purchase& p : purchases) {
    SCOPED_TRACE(p.priceShown);
    EXPECT_EQ(row.cost->text, p.priceShown);
    EXPECT_TRUE(row.HireButton->gameObject().activeSelf());
    // The check holds its own copy of the price to compare with the wallet. It has to move with
    // the row, or the button would go by the price of an earlier purchase.
    EXPECT_EQ(row.HireButton->gameObject().getComponent<ButtonInteractibleCheck>()->currency.RealValue(),
              row.cost_val.RealValue())
        << "the affordability check knows the price";
    s.tapHire(StaffSite::kTreeWorker);
    EXPECT_DOUBLE_EQ(money(s), p.walletAfter);
    // An assertion that stops the test, because the next line indexes the first worker.
    ASSERT_EQ(s.handler->workers.size(), 1u);
    EXPECT_EQ(s.capacity(*s.handler->workers[0]), p.capacityAfter);
    // The third purchase maxes the row and hides the counter, so its text matters only after the
    // first two.
    if (row.counter->gameObject().activeSelf()) {
      EXPECT_EQ(row.counter->text, "Carrying capacity +1");
    }
  }
  // Three equals the record's limit, which is what turns the row to its maxed look below.
  EXPECT_EQ(engine::PreferenceStore::current().getInt("WorkertreeArea_employee"), 3);
  EXPECT_FALSE(row.HireButton->gameObject().activeSelf()) << "maxed: no button";
  EXPECT_TRUE(row.MaxedObject->activeSelf());
  EXPECT_FALSE(row.counter->gameObject().activeSelf());
  EXPECT_EQ(row.hireText->text, "UPGRADE");
  EXPECT_EQ(row.BG_Image->color, row.bg_colour[HireElementClass::kMaxedLook]);
  EXPECT_EQ(row.name->color, row.text_colour[HireElementClass::kMaxedLook]);
}

TEST(HirePanel, AfterTheFirstPurchaseTheRowOffersAnUpgrade) {
  StaffSite s;
  s.startGame();
  s.site.wallet->Currency(IdleCurrency(1000));
  s.openPanel();
  // Created after the panel opens and before the tap, so the lines looked for at the end come from
  // the purchase.
  engine::LogCapture log;
  HireElementClass& row = s.row(StaffSite::kCashier);
  EXPECT_EQ(row.counter->text, "Cashier") << "the kind reads as a word, not as its saved key";
  s.tapHire(StaffSite::kCashier);
  EXPECT_EQ(s.cashiers().size(), 1u);
  // The cashier's base price is 50: 1000 - 50 leaves 950, and the second purchase costs 2 x 50 =
  // 100. One purchase out of three keeps the normal colours.
  EXPECT_DOUBLE_EQ(money(s), 950);
  EXPECT_EQ(row.hireText->text, "UPGRADE") << "cashiers too";
  EXPECT_EQ(row.hireText_disable->text, "UPGRADE");
  EXPECT_EQ(row.counter->text, "One more cashier");
  EXPECT_EQ(row.cost->text, "100");
  EXPECT_EQ(row.BG_Image->color, row.bg_colour[HireElementClass::kNormalLook]);
  EXPECT_TRUE(log.contains("---------- 1 ----  3"));
  EXPECT_TRUE(log.contains("1  1")) << "the row and its record";
}

TEST(HirePanel, ALockedRoomShowsItsLockedFaceWithThePriceAndNoButton) {
  for (int count : {0, 1}) {
    SCOPED_TRACE(count);
    StaffSite s;
    // Saved before the panel opens, because the row is filled from the record at that moment. With
    // a base of 300, a count of 0 shows 300 and a count of 1 shows 600. The game is never started
    // here.
    s.saveCount(StaffSite::kSheepWorker, count);
    s.openPanel();
    HireElementClass& row = s.row(StaffSite::kSheepWorker);
    EXPECT_FALSE(row.enable->activeSelf());
    EXPECT_TRUE(row.disable->activeSelf());
    // Asked through the hierarchy, because the button is a child of the enabled face and vanishes
    // with it whatever its own flag says.
    EXPECT_FALSE(row.HireButton->gameObject().activeInHierarchy());
    EXPECT_EQ(row.HireButton->onClick.listenerCount(), 0u) << "never wired";
    EXPECT_EQ(row.faceImage_disable->sprite, "Sheep Worker_off");
    EXPECT_EQ(row.name_disable->text, "Sheep Worker");
    EXPECT_EQ(row.counter_disable->text, "Worker");
    EXPECT_EQ(row.cost_disable->text, count == 0 ? "300" : "600");
    EXPECT_EQ(row.hireText_disable->text, count == 0 ? "HIRE" : "UPGRADE");
  }
}

// A store that remembers which keys each grouped write held.
class GroupRecordingStore : public engine::MemoryPreferenceStore {
 public:
  // One entry per grouped write, with the keys in the order they were written.
  std::vector<std::vector<std::string>> groups;

 protected:
  void writeValues(const std::vector<engine::PreferenceWrite>& writes) override {
    std::vector<std::string> keys;
    for (const engine::PreferenceWrite& write : writes) keys.push_back(write.key);
    groups.push_back(keys);
    // Passed on to the base store, so that the values are really saved and can be read back.
    engine::MemoryPreferenceStore::writeValues(writes);
  }
};

// Paid first, in the same saved change that counts the purchase: a wallet drained while the press
// plays (by a pad, say) hires nobody, and a paid hire can never be lost half-saved.
TEST(HirePanel, AHireIsPaidFirstInOneSavedChangeAndNeverWithoutPayment) {
  // The prices are 100 and 50, so a wallet of 100 affords either row at the click and 40 affords
  // neither when the press ends.
  for (int row : {StaffSite::kTreeWorker, StaffSite::kCashier}) {
    SCOPED_TRACE(row);
    StaffSite s;
    s.startGame();
    s.site.wallet->Currency(IdleCurrency(100));
    s.openPanel();
    // Clicked directly and not through tapHire, which would also let the press play out and leave
    // no moment to drain the wallet.
    s.row(row).HireButton->onPointerClick({});
    s.site.wallet->Currency(IdleCurrency(40));  // spent on a pad during the press
    s.site.stepSeconds(StaffSite::kPressSeconds);
    EXPECT_TRUE(s.handler->workers.empty()) << "no hire without payment";
    EXPECT_TRUE(s.cashiers().empty());
    EXPECT_EQ(s.record(row).CurrentSpawnCount(), 0);
    EXPECT_DOUBLE_EQ(money(s), 40);
    EXPECT_EQ(s.site.bubbleText(), "Need more money");
  }

  StaffSite s;
  auto recording = std::make_shared<GroupRecordingStore>();
  recording->setInt("initTutorial", 1);
  // Made current before the game starts, so that the purchase is saved through the recording
  // store.
  engine::PreferenceStore::setCurrent(recording);
  s.startGame();
  s.site.wallet->Currency(IdleCurrency(1000));
  s.openPanel();
  s.tapHire(StaffSite::kTreeWorker);
  ASSERT_EQ(s.handler->workers.size(), 1u);
  EXPECT_DOUBLE_EQ(money(s), 900);
  // A single group means that payment and count were saved together. Setting the wallet to 1000
  // and opening the panel add no group of their own.
  ASSERT_EQ(recording->groups.size(), 1u);
  EXPECT_EQ(recording->groups[0], (std::vector<std::string>{"money", "WorkertreeArea_employee"}));
  EXPECT_EQ(recording->getInt("WorkertreeArea_employee"), 1);
}

TEST(HirePanel, TheCloseButtonHidesThePanelOnceItsPressHasPlayed) {
  StaffSite s;
  s.startGame();
  // Added before the panel opens, since opening already plays this click.
  s.site.soundTable->AudioDatas.push_back({AudioData::EAudio::SFX_ButtonClick, "pop"});
  HireWorkerPanel& panel = s.openPanel();
  EXPECT_EQ(panel.employeeData.get(), s.handler) << "found through the game manager";
  EXPECT_EQ(s.site.sounds(), (std::vector<std::string>{"pop"})) << "opening clicks";
  EXPECT_EQ(s.site.haptics(), (std::vector<engine::HapticKind>{engine::HapticKind::Selection}));
  panel.closeBtn->onPointerClick({});
  EXPECT_TRUE(s.panelObject->activeSelf()) << "not before the press has played";
  s.site.stepSeconds(StaffSite::kPressSeconds);
  EXPECT_FALSE(s.panelObject->activeSelf());
  EXPECT_EQ(s.site.sounds().size(), 2u) << "and so does closing";
  // The second call only switches the same panel object back on. A listener added on each opening
  // without removing the last would make the count 2.
  s.openPanel();
  EXPECT_EQ(panel.closeBtn->onClick.listenerCount(), 1u) << "reopening wires the button once";
}

TEST(ButtonInteractibleCheck, TheButtonFollowsTheWalletWhileEnabled) {
  StaffSite s;
  engine::GameObject& object = s.site.world.createObject("Buy");
  auto* button = object.addComponent<engine::UiButton>();
  auto* check = object.addComponent<ButtonInteractibleCheck>();
  check->currency = IdleCurrency(100);
  struct Step {
    double wallet;
    bool enabled;
    bool interactable;
  };
  // The steps share one button, so each starts from the state the last one left. A wallet equal to
  // the price is enough, 99.5 is not. At 500 with the check disabled the button keeps the earlier
  // false, and enabling the check turns it true.
  const Step steps[] = {
      {50, true, false}, {100, true, true}, {99.5, true, false}, {500, false, false}, {500, true, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.wallet);
    s.site.wallet->Currency(IdleCurrency(step.wallet));
    check->setEnabled(step.enabled);
    s.site.step();
    EXPECT_EQ(check->check, step.enabled);
    EXPECT_EQ(check->btn.get(), button);
    EXPECT_EQ(button->interactable(), step.interactable);
  }
}

}  // namespace
}  // namespace Generic
