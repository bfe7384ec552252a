// Shop sections: shelves filled by characters and emptied by customers, and the chain that opens
// them one after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/guidance/TutorialController.h"
#include "game/rooms/StoreSectionArea.h"
#include "tests/game/support/GameSite.h"
#include "tests/game/support/ShopChainSite.h"

namespace Generic {
namespace {

using test::GameSite;
using test::ShopChainSite;
constexpr Holding_item kLog = Holding_item::tree_log;
constexpr Holding_item kWool = Holding_item::wool;
constexpr engine::Vec3 kShelfAt{4, 0.5f, 0};
// Well clear of the shelf's box. Tests park the player here first, so that walking into a trigger
// is a step of its own, and again after paying, so that he isn't left standing on a pad.
constexpr engine::Vec3 kAway{0, 0, -6};

// Looked up on each call and not kept, because the current store can be replaced through
// setCurrent while a test runs.
engine::PreferenceStore& store() { return engine::PreferenceStore::current(); }

// A shelf for logs with `slots` slots, made on a save that says `saved` are filled.
StoreSectionArea& addShelf(GameSite& site, int slots, int saved) {
  // The count has to be in the store before the shelf wakes: it is read, and corrected if need be,
  // by the time this function returns.
  store().setInt("StoreAreatree_log", saved);
  engine::GameObject& object = site.addTriggerBox("LogShelf", kShelfAt, {2, 1, 2});
  // Kept inactive while itemType and the slots are filled in, so that the component starts up on
  // the final setActive(true) with its kind and slot list complete.
  object.setActive(false);
  auto& shelf = *object.addComponent<StoreSectionArea>();
  shelf.itemType = kLog;
  // The order of this list is the order in which slots fill: a saved count of 2 shows Slot0 and
  // Slot1, and customers take from the far end.
  for (int i = 0; i < slots; ++i)
    shelf.items.emplace_back(&site.world.createObject("Slot" + std::to_string(i), &object.transform()));
  object.setActive(true);
  return shelf;
}

// Which slots show an item, in slot order.
std::vector<bool> shown(const StoreSectionArea& shelf) {
  std::vector<bool> flags;
  for (const auto& slot : shelf.items) flags.push_back(slot->activeSelf());
  return flags;
}

// Each case starts with one or four filled slots and lets one character walk in. The first has
// three free slots and three logs among its four goods, so the shelf ends full and only the wool
// stays in the stack. The last finds no free slot, so the log stays carried, yet the worker still
// becomes vacant.
TEST(ShopSection, ACharacterWalkingInFillsTheFreeSlotsWithItsKindOnly) {
  struct Case {
    const char* name;
    bool worker;
    std::vector<Holding_item> carried;
    int savedBefore;
    std::vector<bool> slotsAfter;
    std::vector<Holding_item> stackAfter;
  };
  const Case cases[] = {
      {"player with mixed goods", false, {kLog, kWool, kLog, kLog}, 1, {true, true, true, true}, {kWool}},
      {"player with other goods only", false, {kWool}, 1, {true, false, false, false}, {kWool}},
      {"worker with logs", true, {kLog, kLog}, 1, {true, true, true, false}, {}},
      {"worker at a full shelf", true, {kLog}, 4, {true, true, true, true}, {kLog}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new site for each case, so slots, stacks and worker states don't carry over from the one
    // before.
    GameSite site;
    site.addItemTemplate(kLog);
    site.addItemTemplate(kWool);
    // The player is parked outside the box in worker cases too, so that only the worker's entry
    // can change the shelf.
    site.placePlayer(kAway);
    StoreSectionArea& shelf = addShelf(site, 4, c.savedBefore);
    EXPECT_EQ(shelf.totalItemCount, 4);
    StackController* stack = site.stack;
    engine::GameObject* walker = site.playerObject;
    if (c.worker) {
      Worker& worker = site.addWorker({0, 0, 6}, 5);
      stack = worker.stackController.get();
      walker = &worker.gameObject();
    }
    // A refused item ends the whole test, not just this case, since the checks below would then
    // compare against a stack that was never set up.
    for (Holding_item kind : c.carried) ASSERT_TRUE(stack->AddItem(kind));
    // Derived from the expected slots so the two can't disagree: for the worker with two logs it
    // is 3, which leaves 4 - 3 = 1 inactive slot.
    const int expectedCount = static_cast<int>(std::count(c.slotsAfter.begin(), c.slotsAfter.end(), true));
    // Capturing starts just before the move, so a name logged during setup can't satisfy the check
    // below.
    engine::LogCapture log;
    // The walker is put straight into the box without a path; the steps that follow let the
    // trigger notice the contact and the goods move over.
    walker->transform().setPosition({kShelfAt.x, 0, kShelfAt.z});
    site.step(3);
    EXPECT_TRUE(log.contains(walker->name())) << "the entering collider is named";
    EXPECT_EQ(shown(shelf), c.slotsAfter);
    EXPECT_EQ(stack->itemType_list, c.stackAfter);
    EXPECT_EQ(shelf.CurrentActiveItemCount(), expectedCount);
    EXPECT_EQ(shelf.GetNonActiveRawObjectCount(), 4 - expectedCount);
    EXPECT_EQ(site.bubbleShown(), false) << "no message";
    if (c.worker) {
      EXPECT_EQ(walker->getComponent<Worker>()->workerState, WorkerState::vacant)
          << "served, whatever it carried";
    }
  }
}

// The saved count goes 2, 1, 0 and then stays at 0. It is read straight after each call with no
// step between, so the shelf must save at once and not at some later frame.
TEST(ShopSection, CustomersEmptyTheLastFilledSlotAndTheCountIsSaved) {
  GameSite site;
  StoreSectionArea& shelf = addShelf(site, 4, 2);
  EXPECT_EQ(shown(shelf), (std::vector<bool>{true, true, false, false}));
  shelf.OnCustomerDetection();
  EXPECT_EQ(store().getInt("StoreAreatree_log"), 1);
  EXPECT_EQ(shown(shelf), (std::vector<bool>{true, false, false, false}));
  shelf.OnCustomerDetection();
  EXPECT_EQ(store().getInt("StoreAreatree_log"), 0);
  EXPECT_EQ(shown(shelf), (std::vector<bool>(4, false)));

  // Opened after the two successful sales, so the message can only come from the third call.
  engine::LogCapture log;
  shelf.OnCustomerDetection();  // nothing left to take
  EXPECT_EQ(store().getInt("StoreAreatree_log"), 0) << "never below zero";
  EXPECT_TRUE(log.contains("shop section LogShelf has no goods to take"));
}

// A damaged save's count is brought into the shelf's range and saved so: customers take only goods
// the slots show.
TEST(ShopSection, ASavedCountOutOfRangeIsClampedToTheSlotsAndSavedBack) {
  struct Case {
    int saved, kept;
  };
  for (const Case c : {Case{6, 4}, Case{-3, 0}, Case{4, 4}, Case{2, 2}}) {
    SCOPED_TRACE(c.saved);
    GameSite site;
    // The capture must be open before addShelf, because the count is corrected and reported while
    // the shelf is being made.
    engine::LogCapture log;
    StoreSectionArea& shelf = addShelf(site, 4, c.saved);
    EXPECT_EQ(store().getInt("StoreAreatree_log"), c.kept);
    EXPECT_EQ(log.contains("StoreAreatree_log"), c.saved != c.kept) << "a damaged count is reported";
    std::vector<bool> expected(4, false);
    for (int i = 0; i < c.kept; ++i) expected[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(shown(shelf), expected);
    // With nothing kept there is no last slot: c.kept - 1 would be -1, and the cast below would
    // turn it into a huge index.
    if (c.kept == 0) continue;
    shelf.OnCustomerDetection();
    // With 6 saved, 4 are kept and slot 3 is the one that must clear. A shelf still counting from
    // 6 would leave all four slots showing.
    expected[static_cast<std::size_t>(c.kept - 1)] = false;
    EXPECT_EQ(shown(shelf), expected) << "the item taken is the last one shown";
    EXPECT_EQ(shelf.CurrentActiveItemCount(), c.kept - 1);
  }
}

class ShopChain : public ::testing::Test {
 protected:
  static constexpr const char* kUnlockClip = "step";

  void SetUp() override {
    site.soundTable->AudioDatas.push_back({AudioData::EAudio::SFX_AreaUnlock, kUnlockClip});
  }
  // Sets the wallet to the amount, stands the player on the section's pad for half a second so the
  // payment can run, then moves him off and steps so that his leaving is registered. The pad must
  // already be shown.
  void pay(int section, double money) {
    site.wallet->Currency(IdleCurrency(money));
    const engine::Vec3 at = chain.padAt(section);
    site.placePlayer({at.x, 0, at.z});
    site.stepSeconds(0.5);
    site.placePlayer(kAway);
    site.step(2);
  }
  // Counts events of every kind, so a test also notices an extra or repeated event that a count by
  // name would miss.
  int events() { return static_cast<int>(engine::Analytics::of(site.world).events().size()); }

  // Declared before the chain, which is built from it; members are constructed in this order and
  // destroyed in reverse.
  GameSite site;
  ShopChainSite chain{site, {4, 0.1f, 0}};
};

TEST_F(ShopChain, TheFirstSectionLeadsToTheSecondAndLaterOnesWaitToBeAsked) {
  site.placePlayer(kAway);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(chain.padShown(i));
    EXPECT_FALSE(chain.open(i));
  }
  chain.controller->EnableNextUnlockObject();
  // Stops 0.1 s short of the delay; the next 0.15 s ends 0.05 s past it, so the pad is checked on
  // both sides of the moment it should appear.
  site.stepSeconds(ShopChainSite::kDelay - 0.1);
  EXPECT_FALSE(chain.padShown(0)) << "after its delay";
  site.stepSeconds(0.15);
  EXPECT_TRUE(chain.padShown(0));
  EXPECT_EQ(chain.pads[0]->keyName, "Tables");
  EXPECT_EQ(chain.nameLabels[0]->text, "Tables");
  EXPECT_EQ(chain.priceLabels[0]->text, "100");

  pay(0, 1000);
  // A saved 0 means unlocked. The default of 9 makes a key that was never written fail the check
  // instead of passing for 0.
  EXPECT_EQ(store().getInt("TablesShop", 9), 0);
  EXPECT_FALSE(chain.controller->GetCurrentLockStat(0));
  EXPECT_EQ(engine::Analytics::of(site.world).count("tables_unlocked"), 1);
  EXPECT_TRUE(chain.open(0));
  EXPECT_FALSE(chain.padShown(0));
  const auto clips = site.sounds();
  EXPECT_NE(std::find(clips.begin(), clips.end(), kUnlockClip), clips.end());
  EXPECT_EQ(site.haptics().back(), engine::HapticKind::Success);
  EXPECT_EQ(chain.controller->CurrentIndex(), 1);
  site.stepSeconds(ShopChainSite::kDelay);
  EXPECT_TRUE(chain.padShown(1)) << "the second pad follows by itself";
  EXPECT_EQ(chain.pads[1]->keyName, "Chairs");
  // The key name and the display name differ here: saved keys and event names such as
  // chairs_unlocked follow "Chairs", while the label shows "Chair Shelf".
  EXPECT_EQ(chain.nameLabels[1]->text, "Chair Shelf") << "the label reads the display name";
  EXPECT_EQ(events(), 1);

  pay(1, 1000);
  EXPECT_EQ(engine::Analytics::of(site.world).count("chairs_unlocked"), 1);
  EXPECT_EQ(chain.controller->CurrentIndex(), 2);
  site.stepSeconds(1);
  EXPECT_FALSE(chain.padShown(2)) << "later sections wait for a call";
  EXPECT_TRUE(chain.controller->GetCurrentLockStat(2));
  EXPECT_EQ(events(), 2);

  chain.controller->EnableNextUnlockObject();
  site.stepSeconds(ShopChainSite::kDelay + 0.05);
  EXPECT_TRUE(chain.padShown(2));
  pay(2, 1000);
  EXPECT_EQ(chain.controller->CurrentIndex(), 3);
  // Position 3 is one past the last of the sections 0 to 2. Neither the call that uses the saved
  // position nor the one with an explicit index outside the list may add an event.
  chain.controller->EnableNextUnlockObject();
  chain.controller->EnableNextUnlockObject(7);
  site.stepSeconds(1);
  EXPECT_EQ(events(), 3) << "the sequence has ended";
}

// Sub-rooms can show the pads of later sections, and the player may pay them in any order: each
// pad opens its own section, the saved position waits for the section it names and then skips
// every section already open, and nothing reads past the end of the list.
TEST_F(ShopChain, APaidPadOpensItsOwnSectionInWhateverOrderPadsArePaid) {
  site.placePlayer(kAway);
  // The fixture has built the chain by now, so this takes effect only because the controller reads
  // the position from the store when it needs it.
  store().setInt(ShopUnlockController::kIndexKey, 1);
  // Both pads are requested before either delay has run out, and the later section first, so one
  // request must not cancel the other.
  chain.controller->EnableNextUnlockObject(2);
  chain.controller->EnableNextUnlockObject(1);
  site.stepSeconds(ShopChainSite::kDelay + 0.05);
  ASSERT_TRUE(chain.padShown(1));
  ASSERT_TRUE(chain.padShown(2));

  pay(2, 1000);
  EXPECT_TRUE(chain.open(2)) << "the Shirts pad opens Shirts";
  EXPECT_FALSE(chain.padShown(2));
  EXPECT_FALSE(chain.open(1));
  EXPECT_TRUE(chain.padShown(1)) << "the Chairs pad is still up";
  EXPECT_TRUE(chain.controller->GetCurrentLockStat(1));
  EXPECT_EQ(engine::Analytics::of(site.world).count("shirts_unlocked"), 1);
  EXPECT_EQ(engine::Analytics::of(site.world).count("chairs_unlocked"), 0);
  EXPECT_EQ(chain.controller->CurrentIndex(), 1) << "Chairs is still the next section";
  // Shirts costs 300, so 1000 - 300 = 700 shows that the pad charged its own section's price,
  // once. The tolerance is for floating-point rounding.
  EXPECT_NEAR(site.wallet->Currency().RealValue(), 700, 1e-9);

  pay(1, 1000);
  EXPECT_TRUE(chain.open(1));
  EXPECT_EQ(engine::Analytics::of(site.world).count("chairs_unlocked"), 1);
  // Opening Chairs moves the position on from 1; section 2 is already open and is passed over,
  // which gives 3, the end of the list.
  EXPECT_EQ(chain.controller->CurrentIndex(), 3) << "past Chairs and the open Shirts";
  EXPECT_EQ(events(), 2);

  chain.pads[2]->OnCompleteAction();      // a late second completion of the Shirts pad
  chain.controller->UnlockShopSection();  // and one at the end of the list
  chain.controller->EnableNextUnlockObject();
  site.stepSeconds(1);
  EXPECT_EQ(events(), 2) << "nothing is bought twice and the list has ended";
  EXPECT_EQ(chain.controller->CurrentIndex(), 3);
}

TEST_F(ShopChain, TheNextPadSkipsSectionsAlreadyOpen) {
  site.placePlayer(kAway);
  store().setInt("ChairsShop", 0);  // opened by its own pad while the saved position stayed at it
  // The position names a section that is already open, so the controller has to search forward
  // from 1 and settle on 2.
  store().setInt(ShopUnlockController::kIndexKey, 1);
  chain.controller->EnableNextUnlockObject();
  site.stepSeconds(ShopChainSite::kDelay + 0.05);
  EXPECT_FALSE(chain.padShown(1));
  EXPECT_TRUE(chain.padShown(2)) << "Shirts is the first section still locked";
}

TEST(ShopChainRestart, ARestartShowsTheNextPadAgainWithTheRestSavedBeforeIt) {
  // Held by the test itself, so the saved data outlives the first site, whose end at the closing
  // brace stands for quitting the game.
  auto save = std::make_shared<engine::MemoryPreferenceStore>();
  {
    GameSite site;
    // Put in place after the site is built and before the chain, because the chain's sections take
    // their locked or open state from the store when they are created.
    engine::PreferenceStore::setCurrent(save);
    save->setInt("initTutorial", 1);
    ShopChainSite chain(site, {4, 0.1f, 0});
    site.placePlayer(kAway);
    chain.controller->EnableNextUnlockObject();
    site.stepSeconds(ShopChainSite::kDelay + 0.05);
    site.wallet->Currency(IdleCurrency(1000));
    site.placePlayer({chain.padAt(0).x, 0, chain.padAt(0).z});
    site.stepSeconds(0.5);
    site.placePlayer(kAway);
    site.stepSeconds(ShopChainSite::kDelay + 0.05);
    ASSERT_TRUE(chain.padShown(1));
    // Replaces the balance left after the first purchase. 50 is less than the second pad asks, so
    // the payment stops partway and a rest is saved.
    site.wallet->Currency(IdleCurrency(50));
    site.placePlayer({chain.padAt(1).x, 0, chain.padAt(1).z});
    site.stepSeconds(0.5);
  }
  const auto rest = IdleCurrency::ParseDashString(save->getString("Chairscurrency"));
  ASSERT_TRUE(rest);
  EXPECT_LT(rest->RealValue(), 200.0) << "paid in part";

  GameSite site;
  engine::PreferenceStore::setCurrent(save);
  ShopChainSite chain(site, {4, 0.1f, 0});
  site.placePlayer(kAway);
  EXPECT_TRUE(chain.open(0)) << "an unlocked section shows at creation";
  // Creating the chain restores open sections but shows no pad; the half-paid one returns only
  // after CheckForEnableObject and the delay.
  EXPECT_FALSE(chain.padShown(1));
  EXPECT_FALSE(chain.open(1));
  chain.controller->CheckForEnableObject();  // the tutorial is complete
  site.stepSeconds(ShopChainSite::kDelay + 0.05);
  EXPECT_TRUE(chain.padShown(1));
  // Compared exactly, not within a tolerance: the price must be the very amount read back from the
  // save.
  EXPECT_EQ(chain.pads[1]->CurrentPrice(), *rest);
  EXPECT_EQ(chain.priceLabels[1]->text, IdleCurrency(*rest).ToShortString("#.##"));
}

TEST(ShopChainRestart, TheTutorialsCallResumesOnlyTheFirstTwoSectionsAndNotDuringTheTutorial) {
  struct Case {
    int index;
    bool tutorialActive;
    int padShown;  // -1: none
  };
  // Positions 0 and 1 bring back their own pad. Position 1 during the tutorial shows none, and
  // neither does 2, which waits for a direct request.
  const Case cases[] = {{0, false, 0}, {1, false, 1}, {1, true, -1}, {2, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << (c.tutorialActive ? ", tutorial on" : ""));
    GameSite site;
    site.placePlayer(kAway);
    store().setInt(ShopUnlockController::kIndexKey, c.index);
    auto* tutorial = site.world.createObject("Tutorial").addComponent<TutorialController>();
    site.manager->TutorialController = tutorial;
    ShopChainSite chain(site, {4, 0.1f, 0});
    site.step(1);
    // Set after one step, so that anything the tutorial does to this flag while starting up can't
    // overwrite the case's value.
    tutorial->isTutorialActive = c.tutorialActive;
    chain.controller->CheckForEnableObject();
    site.stepSeconds(ShopChainSite::kDelay + 0.05);
    // No section index equals -1, so in those cases the comparison requires all three pads to be
    // hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chain.padShown(i), i == c.padShown) << "section " << i;
  }
}

}  // namespace
}  // namespace Generic
