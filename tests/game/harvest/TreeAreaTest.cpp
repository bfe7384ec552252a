/*
 * Exercises a tree area through growth, cutting, falling, collecting and re-opening, for the
 * player and for workers. Most tests share the TreeArea fixture: a tree is grown, a character
 * enters the box, and time is stepped to just before or after a stage ends. The area offers one
 * chosen tree at a time and stays closed while logs lie about, so tests clear the heap before
 * expecting the next offer. The last test builds its own sites to try many random seeds.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/prefs/PreferenceStore.h"
#include "tests/game/harvest/HarvestSite.h"

namespace Generic {
namespace {

using test::HarvestSite;
using Anim = AnimationType_MainCharacter;

constexpr float kWalk = TreeAreaController::kWalkSeconds;

// Used with a 0.01 tolerance, since a body that has been moved to its spot over time need not
// match it to the last bit.
float distanceTo(const engine::Transform& body, const engine::Transform& spot) {
  return glm::length(body.position() - spot.position());
}

class TreeArea : public ::testing::Test {
 protected:
  // The player walks in and cuts the chosen tree through to the heap.
  void harvest() {
    // Needs an open area and a player with empty hands, otherwise the harvest is refused and the
    // wait below passes for nothing.
    s.enterArea();
    // Walk, cut and fall run one after the other, and the 0.1 s on top carries the clock past the
    // last of them.
    s.site.stepSeconds(kWalk + HarvestSite::kHarvest + TreeAreaController::kFallSeconds + 0.1);
    s.leave();
    s.site.step(2);
  }
  // Answers 1 for anything that is not the first sub-room, even when no tree is chosen, so ask
  // only once one is.
  int chosen() const { return s.tree->randomReadyToHarvest_SubRoom == s.subs[0].manager ? 0 : 1; }

  HarvestSite s{false};
};

TEST_F(TreeArea, ThePlayerCutsAGrownTreeForItsHarvestTimeAndCarriesAwayTheLogs) {
  EXPECT_FALSE(s.open());
  s.grow(0);
  ASSERT_TRUE(s.open());
  ASSERT_EQ(s.tree->randomReadyToHarvest_SubRoom, s.subs[0].manager);
  HarvestSite::SubRoom& sub = s.subs[0];

  s.enterArea();
  s.site.step(2);
  // The marker goes at once, but unlike the sheep area the box stays enabled until the cut ends.
  EXPECT_FALSE(s.marker->activeSelf());
  EXPECT_FALSE(s.site.player->playerMovement);
  EXPECT_EQ(s.site.player->PlayerCurrentStat.currentHoldingItem, Holding_item::weapon_Axe);
  s.site.stepSeconds(kWalk);
  EXPECT_LT(distanceTo(s.site.playerObject->transform(), *sub.spot), 0.01f);
  EXPECT_EQ(s.playerAnimation(), enumValue(Anim::cutting_tree));
  EXPECT_TRUE(s.cutting->audioSource->isPlaying());
  EXPECT_TRUE(s.box->enabled()) << "the volume stays on while cutting";

  // Brings the cut to about 1.4 s of its 1.5 s, so the player must still be busy. The 0.15 s
  // further down takes it to about 1.55 s, just past the end.
  s.site.stepSeconds(HarvestSite::kHarvest - 0.1);
  EXPECT_TRUE(sub.animator->getBool("Shake_bool"));
  EXPECT_FALSE(s.site.player->playerMovement) << "still cutting";
  s.site.stepSeconds(0.15);
  EXPECT_TRUE(s.site.player->playerMovement);
  EXPECT_EQ(s.playerAnimation(), enumValue(Anim::idle));
  EXPECT_EQ(s.site.player->PlayerCurrentStat.currentHoldingItem, Holding_item::none);
  EXPECT_FALSE(s.box->enabled());
  EXPECT_FALSE(s.cutting->audioSource->isPlaying());
  EXPECT_FALSE(sub.heap->activeSelf()) << "the heap lies there only once the tree is down";

  // The heap appears a fall time after the player is freed, so these are two separate stages.
  s.site.stepSeconds(TreeAreaController::kFallSeconds);
  EXPECT_TRUE(sub.heap->activeSelf());
  EXPECT_TRUE(sub.produce->activeSelf()) << "the tree stands again and regrows";
  EXPECT_FALSE(sub.manager->isGrowthComplete);

  // The player leaves the box first, so that fetching the heap starts from outside.
  s.leave();
  s.site.step(2);
  s.pickUpHeap(0);
  EXPECT_EQ(s.site.stack->itemType_list,
            (std::vector<Holding_item>{Holding_item::tree_log, Holding_item::tree_log}));
  EXPECT_FALSE(sub.heap->activeSelf());
}

TEST_F(TreeArea, AHeapLyingKeepsTheAreaClosedUntilItIsFullyCollectedThenAGrownTreeIsOffered) {
  s.grow(0);
  harvest();
  constexpr int felled = 0;
  ASSERT_TRUE(s.subs[felled].heap->activeSelf());
  s.site.stack->RemoveAllItems();
  s.grow(1);  // the felled tree's own regrowth timers end in this time as well
  EXPECT_FALSE(s.open()) << "two trees grown, but the logs are still lying";

  // The stack takes one log of the two: the heap stays and the area stays closed.
  s.site.stack->maxLimit = 1;
  // With room for one, the player takes one of the two logs and the other keeps the heap alive.
  s.pickUpHeap(felled);
  EXPECT_TRUE(s.subs[felled].heap->activeSelf());
  EXPECT_FALSE(s.open());
  // Makes room again, as a stack already at its limit of one could not take the last log.
  s.site.stack->RemoveAllItems();
  s.pickUpHeap(felled);
  EXPECT_FALSE(s.subs[felled].heap->activeSelf());
  EXPECT_TRUE(s.open()) << "the last log taken opens the area at once";
  // Both trees are grown by now and the choice is random, so only the chosen one's growth is
  // checked, not which it is.
  EXPECT_TRUE(s.subs[chosen()].manager->isGrowthComplete);
}

TEST_F(TreeArea, TheFirstCharacterInHarvestsAndTheSecondIsIgnored) {
  s.grow(0);
  // The worker is in the box two steps before the player comes, which makes it the first one in.
  Worker& worker = s.site.addWorker(HarvestSite::kAreaAt + engine::Vec3(1, 0, 0), 4);
  s.site.step(2);
  ASSERT_EQ(worker.workerCurrentState.currentHoldingItem, Holding_item::weapon_Axe);
  const engine::Vec3 playerAt = HarvestSite::kAreaAt + engine::Vec3(1.5f, 0, 1.5f);  // off the worker's way
  s.site.placePlayer(playerAt);
  s.site.stepSeconds(kWalk + 0.1);
  EXPECT_LT(distanceTo(worker.transform(), *s.subs[0].spot), 0.01f);
  EXPECT_EQ(s.site.playerObject->transform().position(), playerAt) << "the player is not led anywhere";
  EXPECT_TRUE(s.site.player->playerMovement);
  EXPECT_EQ(worker.workerState, WorkerState::working);
  EXPECT_FALSE(s.cutting->audioSource->isPlaying()) << "a worker cuts without the sound";

  // Unlike the worker that sheared a sheep, which stays working, this one is made vacant once the
  // tree is down.
  s.site.stepSeconds(HarvestSite::kHarvest + TreeAreaController::kFallSeconds);
  EXPECT_TRUE(s.subs[0].heap->activeSelf());
  EXPECT_EQ(worker.workerState, WorkerState::vacant) << "a worker that felled a tree looks for work";
  EXPECT_EQ(worker.workerCurrentState.currentHoldingItem, Holding_item::none);
}

// The other tree grows while the player cuts: the report only marks it grown. The area stays shut,
// a worker arriving is not handed the harvest, the player is freed, the tree being cut is the one
// that falls, and the grown tree is offered once the logs are carried away.
TEST_F(TreeArea, ATreeGrowingDuringACutWaitsUntilTheCutIsOver) {
  s.grow(0);
  s.enterArea();
  // Stops 0.5 s into the 1.5 s cut, leaving about 1 s for the second tree to report in.
  s.site.stepSeconds(kWalk + 0.5);
  ASSERT_FALSE(s.site.player->playerMovement) << "cutting";
  // The flag and the report are given by hand, so the growth ends at this exact moment and not
  // when a timer says so.
  s.subs[1].manager->isGrowthComplete = true;
  s.tree->OnGrowthAreaComplete();  // the second tree's growth timer ends
  EXPECT_EQ(s.tree->randomReadyToHarvest_SubRoom, s.subs[0].manager) << "the tree being cut stays chosen";
  EXPECT_FALSE(s.marker->activeSelf()) << "the area does not re-open under the player";
  EXPECT_TRUE(s.tree->alreadyTrigger);
  Worker& worker = s.site.addWorker(HarvestSite::kAreaAt + engine::Vec3(1, 0, 0), 4);
  s.site.step(2);
  EXPECT_EQ(worker.workerCurrentState.currentHoldingItem, Holding_item::none) << "no second harvester";

  // The cut has about 1 s left, so 1.5 s plus the fall time reaches the heap with half a second
  // over.
  s.site.stepSeconds(HarvestSite::kHarvest + TreeAreaController::kFallSeconds);
  EXPECT_TRUE(s.site.player->playerMovement) << "the player is free again";
  EXPECT_EQ(s.site.player->PlayerCurrentStat.currentHoldingItem, Holding_item::none);
  EXPECT_TRUE(s.subs[0].heap->activeSelf()) << "the tree that was cut fell";
  EXPECT_FALSE(s.subs[1].heap->activeSelf());
  EXPECT_TRUE(s.subs[1].produce->activeSelf()) << "the grown tree still stands";
  EXPECT_FALSE(s.open()) << "its logs are still lying";

  s.site.world.destroy(worker.gameObject());  // so that nobody takes the next harvest at once
  s.leave();
  s.site.step(2);
  s.pickUpHeap(0);
  EXPECT_TRUE(s.open()) << "the tree that grew during the cut is offered";
  EXPECT_EQ(s.tree->randomReadyToHarvest_SubRoom, s.subs[1].manager);
}

TEST_F(TreeArea, ThePlayerWithALoadedStackIsToldHandsAreFullAndStaysPut) {
  s.grow(0);
  // A single log is enough to count as full hands for harvesting, whatever room the stack still
  // has.
  s.site.stack->AddItem(Holding_item::tree_log);
  s.enterArea();
  s.site.step(2);
  EXPECT_TRUE(s.site.bubbleShown());
  EXPECT_EQ(s.site.bubbleText(), "Hands are full");
  // Waits longer than a walk would take, so an unchanged position shows that no walk was started.
  s.site.stepSeconds(kWalk + 0.1);
  EXPECT_EQ(s.site.playerObject->transform().position(), HarvestSite::kAreaAt);
  EXPECT_TRUE(s.site.player->playerMovement);
  EXPECT_TRUE(s.open()) << "the area waits for empty hands";
}

TEST_F(TreeArea, TheFirstFelledTreeShowsItsHintOnceAndSavesThatItWasShown) {
  EXPECT_TRUE(TreeAreaController::Istutorial());
  s.grow(0);
  harvest();
  EXPECT_TRUE(s.hint->activeSelf());
  // The fallback of 1 reads as true, so this passes only if a 0 was really saved under the key.
  EXPECT_FALSE(engine::PreferenceStore::current().getInt(TreeAreaController::kTutorialKey, 1));
  // Hidden by hand, so that the second harvest would be caught showing it again.
  s.hint->setActive(false);

  s.pickUpHeap(0);
  // The logs just picked up would make the next harvest refuse the player.
  s.site.stack->RemoveAllItems();
  // No extra time is needed: the tree has been regrowing since it fell inside harvest(), and the
  // steps since then count as well.
  s.site.stepSeconds(HarvestSite::kGrowth);
  ASSERT_TRUE(s.open());
  harvest();
  EXPECT_TRUE(s.subs[chosen()].heap->activeSelf());
  EXPECT_FALSE(s.hint->activeSelf()) << "a later tree shows no hint";
}

// Each round uses a new site with its own seed, 0 to 39, so the draws repeat from run to run. The
// loop ends early once both trees have been drawn.
TEST(TreeAreaGrowth, AnAreaChoosesOnlyAmongGrownTreesAndCanDrawEach) {
  bool drawn[2] = {false, false};
  for (int round = 0; round < 40 && !(drawn[0] && drawn[1]); ++round) {
    HarvestSite s{false};
    s.site.world.random().seed(static_cast<std::uint32_t>(round));
    s.subs[0].manager->isGrowthComplete = true;
    s.subs[1].manager->isGrowthComplete = true;
    s.tree->OnGrowthAreaComplete();
    drawn[s.tree->randomReadyToHarvest_SubRoom == s.subs[0].manager ? 0 : 1] = true;
    // With only the first tree grown, a new report must choose it, even if the first draw fell on
    // the other. Choosing again is possible here because no harvest has begun.
    s.subs[1].manager->isGrowthComplete = false;
    s.tree->OnGrowthAreaComplete();
    EXPECT_EQ(s.tree->randomReadyToHarvest_SubRoom, s.subs[0].manager);
  }
  EXPECT_TRUE(drawn[0] && drawn[1]);
}

}  // namespace
}  // namespace Generic
