/*
 * Checks the production chain and the props around it: the metal machine, the grove, the wood
 * rack, the regrowing log patch, the decorations and the tutorial arrows. Most cases wire the
 * components by hand on a small site, move the character in and out of zones and step simulated
 * time to just before and just after each expected change. Fields are filled in before an object
 * is activated, and a visit must end with a step away from the zone for the next one to count as a
 * new entry. The last case plays the log patch and rack in the loaded scene.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/workshop/player/PlayersHands.h"
#include "game/workshop/player/iteam.h"
#include "game/workshop/points/Raw_Metal.h"
#include "game/workshop/points/WoodHolderController.h"
#include "game/workshop/props/LogRunMachine.h"
#include "game/workshop/props/MetalMachine.h"
#include "game/workshop/props/RawMaterial.h"
#include "game/workshop/props/TreeCut.h"
#include "game/workshop/props/TreeGeneration.h"
#include "game/workshop/props/TreeUnlock.h"
#include "game/workshop/props/Tutorial.h"
#include "game/workshop/props/TutorialManager.h"
#include "game/workshop/props/WoodMachine.h"
#include "tests/game/workshop/support/WorkshopPilot.h"
#include "tests/game/workshop/support/WorkshopScene.h"
#include "tests/game/workshop/support/WorkshopSite.h"

namespace workshop {
namespace {

using test::WorkshopSite;

// Counts root objects only, so a copy placed under a parent is not included. The sum name +
// "(Clone)" is formed first, then compared, and a match adds 1.
int copiesOf(const WorkshopSite& s, const std::string& name) {
  int n = 0;
  for (engine::GameObject* root : s.world.roots()) n += root->name() == name + "(Clone)" ? 1 : 0;
  return n;
}

// The machine is given no reference to the vein, which carries only its Metal tag, and the vein
// starts unready so that the change can be put down to Yo. The waits add up to 10.05 s with no
// pipe and 10.15 s with one, which brackets the 10.1 s.
TEST(WorkshopMetalMachine, ABoxOfOreGivesAPipeTenSecondsLaterAndTheVeinWorksAgainAtOnce) {
  WorkshopSite s;
  engine::GameObject& veinObject = s.world.createObject("Vein");
  veinObject.setTag("Metal");
  Raw_Metal& vein = *veinObject.addComponent<Raw_Metal>();
  vein.ReadytoSpawn = false;
  engine::GameObject& pipe = s.world.createTemplate("Pipe");
  engine::GameObject& machineObject = s.world.createObject("Smelter");
  // Kept inactive while its fields are filled, so that it does not start work with some of them
  // still null.
  machineObject.setActive(false);
  MetalMachine& machine = *machineObject.addComponent<MetalMachine>();
  machine.Pipe = &pipe;
  machine.CoalAnim = machineObject.addComponent<engine::Animator>();
  machine.PipePos = &s.world.createObject("Out").transform();
  machineObject.setActive(true);
  s.step(1);

  machine.Yo();
  EXPECT_TRUE(vein.ReadytoSpawn) << "the ore can be dug again at once";
  s.stepSeconds(0.15);
  EXPECT_TRUE(machine.CoalAnim->getBool("GeneratingItem"));
  s.stepSeconds(9.9);
  EXPECT_EQ(copiesOf(s, "Pipe"), 0);
  s.stepSeconds(0.1);
  EXPECT_EQ(copiesOf(s, "Pipe"), 1) << "the pipe lies there 10.1 s after the drop";
  EXPECT_FALSE(machine.CoalAnim->getBool("GeneratingItem"));
  EXPECT_FALSE(machine.Begin);
}

// The grove as a loop around one shared tree animator: the pad sets CutTree to grow the tree, the
// cut zone clears it and leaves a log, and the machine takes the log from the hands and makes the
// pad ready again through treegen. It keeps plain pointers into the site's world, so it must not
// outlive the site.
struct Grove {
  explicit Grove(WorkshopSite& s) {
    treeObject = &s.world.createObject("Tree");
    tree = treeObject->addComponent<engine::Animator>();
    engine::GameObject& padObject = s.addZone("PlantPad", {3, 0, 0}, {1, 0.5f, 1});
    pad = padObject.addComponent<TreeGeneration>();
    pad->playerAnim = s.animator;
    pad->tree = tree;
    padObject.setActive(true);
    engine::GameObject& cutObject = s.addZone("Cut", {-3, 0, 0}, {1, 1, 1});
    cut = cutObject.addComponent<TreeCut>();
    cut->treeAnim = tree;
    cut->Player = s.animator;
    logTemplate = &s.world.createTemplate("Log");
    cut->wood_log = logTemplate;
    cutObject.setActive(true);
    hands = &s.addHolder<WoodHolderController>();
    engine::GameObject& machineObject = s.addZone("LogMachine", {0, 0, 4}, {1.2f, 1.5f, 1.2f});
    machine = machineObject.addComponent<LogRunMachine>();
    // The very object the holder shows in the hands, so the holder has to be created before the
    // machine is wired.
    machine->thisLog = hands->log;
    machine->Player = s.animator;
    machine->Table = &s.world.createTemplate("Table");
    machine->treegen = pad;
    machineObject.setActive(true);
    s.step(1);
  }
  // The seconds must cover the whole action, since the character leaves right after them. The last
  // 0.1 s lets the world see it go, so a repeated visit is a fresh entry.
  void visit(WorkshopSite& s, engine::Vec3 at, double seconds) {
    s.placePlayer(at);
    s.stepSeconds(seconds);
    s.walkAway();
    s.stepSeconds(0.1);
  }
  engine::GameObject* treeObject = nullptr;
  engine::Animator* tree = nullptr;
  TreeGeneration* pad = nullptr;
  TreeCut* cut = nullptr;
  engine::GameObject* logTemplate = nullptr;
  WoodHolderController* hands = nullptr;
  LogRunMachine* machine = nullptr;
};

TEST(WorkshopGrove, PlantingHoldsLongerAndReleasesSlowerThanCutting) {
  WorkshopSite s;
  Grove grove(s);
  s.placePlayer({3, 0, 0});
  s.stepSeconds(0.15);
  EXPECT_TRUE(s.animator->getBool("PlantTree"));
  EXPECT_FALSE(s.movement->canMove);
  s.stepSeconds(3.4);
  EXPECT_FALSE(s.movement->canMove);
  s.stepSeconds(0.1);
  EXPECT_TRUE(s.movement->canMove) << "planting holds 3.5 s";
  EXPECT_EQ(s.movement->MaxSpeed, 2.5f);
  EXPECT_TRUE(grove.tree->getBool("CutTree")) << "the tree grows";
  EXPECT_FALSE(grove.pad->ReadytoBuy);

  s.placePlayer({-3, 0, 0});
  s.stepSeconds(0.15);
  EXPECT_TRUE(s.animator->getBool("HitAnim"));
  s.stepSeconds(4.9);
  EXPECT_FALSE(s.movement->canMove);
  s.stepSeconds(0.1);
  EXPECT_TRUE(s.movement->canMove) << "cutting holds 5 s";
  EXPECT_EQ(s.movement->MaxSpeed, 5.0f) << "twice the speed planting releases with";
  EXPECT_EQ(s.movement->rotation_speed, 15.0f);
  EXPECT_FALSE(grove.tree->getBool("CutTree")) << "the tree is down";
  EXPECT_EQ(copiesOf(s, "Log"), 1);
}

// The first visit plants, and its 4 s outlast the 3.5 s hold. Each of the three cutting visits
// lasts 5.5 s, long enough for a whole cut, so a repeated one would have left its log.
TEST(WorkshopGrove, AGrownTreeIsCutOnce) {
  WorkshopSite s;
  Grove grove(s);
  grove.visit(s, {3, 0, 0}, 4.0);
  grove.visit(s, {-3, 0, 0}, 5.5);
  grove.visit(s, {-3, 0, 0}, 5.5);
  grove.visit(s, {-3, 0, 0}, 5.5);
  EXPECT_EQ(copiesOf(s, "Log"), 1) << "a felled tree gives no more logs until one is planted again";
}

TEST(WorkshopGrove, ALogGivesOneTableAndAllowsPlantingAgain) {
  WorkshopSite s;
  Grove grove(s);
  // Cleared by hand so that only the machine's contact can account for it being true below.
  grove.pad->ReadytoBuy = false;
  grove.hands->Enablelog();
  s.step(1);
  // The log in the hands touches the machine twice in quick succession (a jittery contact).
  s.placePlayer({0, 0, 3.5f});
  s.stepSeconds(0.05);
  EXPECT_TRUE(grove.pad->ReadytoBuy) << "a new tree may be planted at once";
  s.walkAway();
  s.stepSeconds(0.03);
  s.placePlayer({0, 0, 3.5f});
  s.stepSeconds(0.1);
  EXPECT_FALSE(grove.hands->holding()) << "the log went into the machine";
  EXPECT_FALSE(s.animator->getBool("CarryWood"));
  // With the earlier steps this reaches 7.03 s after the first touch, and the next wait 7.23 s, on
  // either side of the 7.1 s a table takes.
  s.stepSeconds(6.85);
  EXPECT_EQ(copiesOf(s, "Table"), 0);
  s.stepSeconds(0.2);
  EXPECT_EQ(copiesOf(s, "Table"), 1) << "a table 7.1 s after the log";
  // Longer than a whole production run, so a second table started by the second touch would be out
  // by now.
  s.stepSeconds(8.0);
  EXPECT_EQ(copiesOf(s, "Table"), 1) << "one log, one table";
}

// The character's hand pile holding items of these kinds, and a wood rack at (4, 0, 0).
struct RackAndPile {
  // The items are added in the order of kinds, so a position in that list is also the item's index
  // on the pile. The capacity of 10 leaves room for the longest list used, which has six. The
  // character reaches the rack only when a test moves it there.
  RackAndPile(WorkshopSite& s, std::initializer_list<iteam::types> kinds) {
    pile = s.playerObject->addComponent<PlayersHands>();
    pile->iteamHolder = &s.world.createObject("PileHolder", &s.playerObject->transform()).transform();
    pile->holdingCapacity = 10;
    for (iteam::types kind : kinds) {
      engine::GameObject& item = s.world.createObject("Item");
      item.addComponent<iteam>()->type = kind;
      pile->AddItem(item.transform());
    }
    engine::GameObject& rackObject = s.addZone("Rack", {4, 0, 0}, {1, 1, 1});
    rack = rackObject.addComponent<WoodMachine>();
    rack->GatheringPoint = &s.world.createObject("Point", &rackObject.transform()).transform();
    rackObject.setActive(true);
    s.stepSeconds(0.5);
  }
  PlayersHands* pile = nullptr;
  WoodMachine* rack = nullptr;
};

TEST(WorkshopWoodRack, TakesTheLogsOffTheHandPileEverySecondOneAStepUpToFour) {
  WorkshopSite s;
  RackAndPile r(s, {iteam::types::wood, iteam::types::rocks, iteam::types::wood, iteam::types::wood,
                    iteam::types::wood, iteam::types::wood});
  PlayersHands& pile = *r.pile;
  WoodMachine& rack = *r.rack;
  s.placePlayer({4, 0, 0});
  s.stepSeconds(0.045);  // the enter step and one stay step
  // The list shrinks as logs go: the first step takes item 0 (a log), then item 2 of what is left
  // (the fourth of the six), and stops at index 4, past the end.
  EXPECT_EQ(rack.GatheringPoint->childCount(), 2u);
  EXPECT_EQ(pile.currentObejcts.size(), 4u);
  // The sweep starts again at index 0 in later steps. The pile is now stone, log, log, log: index
  // 0 is no log and index 2 goes, leaving stone, log, log; the next sweep takes index 2 again.
  // That makes four on the rack, and a stone and a log stay behind.
  s.stepSeconds(1.0);
  EXPECT_EQ(rack.GatheringPoint->childCount(), 4u) << "four at most";
  EXPECT_EQ(pile.currentObejcts.size(), 2u) << "the stone and the last log stay on the pile";
}

// A pile of an odd number of stones: the index steps 0, 2, 4, 6 over a list of five that nothing
// shortens, so the search must end once the index is past the list, not when it equals its length.
TEST(WorkshopWoodRack, APileWithNoLogTakesNothingAndTheSearchEnds) {
  WorkshopSite s;
  const iteam::types stone = iteam::types::rocks;
  RackAndPile r(s, {stone, stone, stone, stone, stone});
  s.placePlayer({4, 0, 0});
  // A search that did not end would hang the test here instead of failing an expectation.
  s.stepSeconds(1.5);
  EXPECT_EQ(r.rack->GatheringPoint->childCount(), 0u);
  EXPECT_EQ(r.pile->currentObejcts.size(), 5u);
}

TEST(WorkshopLogPatch, GrowsBackOncePerReadinessWhenEveryLogIsGone) {
  WorkshopSite s;
  s.playerObject->addComponent<PlayersHands>();
  engine::GameObject& patch = s.world.createObject("Patch");
  engine::GameObject& regrow = s.addZone("Regrow", {4, 0, 0}, {2, 1, 2});
  // The regrowth zone is itself a child of the patch, so it counts as one in childCount below.
  regrow.transform().setParent(&patch.transform(), true);
  RawMaterial& material = *regrow.addComponent<RawMaterial>();
  material.rawPrefabe = &s.world.createTemplate("LooseLog");
  material.rawObjectsPos = {{3.5f, 0, 0}, {4, 0, 0}, {4.5f, 0, 0}};
  material.SpwanCount = 3;
  material.isReady = true;
  regrow.setActive(true);
  s.step(1);
  s.placePlayer({4, 0, 0});
  s.stepSeconds(0.1);
  s.walkAway();
  s.stepSeconds(0.1);
  s.placePlayer({4, 0, 0});
  s.stepSeconds(1.2);
  // One zone and three logs make 4; a second growth from the entry 0.2 s after the first would
  // make 7.
  EXPECT_EQ(patch.transform().childCount(), 4u) << "three logs, once, for two entries within the second";
  EXPECT_FALSE(material.isReady);
  material.setReady(1);
  EXPECT_TRUE(material.isReady);
}

// The six objects form three pairs, T1 with T4, T2 with T5 and T3 with T6, swapped at 2000, 3000
// and 4000. Above its threshold a pair shows the later object, below it the earlier one. At 3500
// the first two pairs have swapped and the third has not.
TEST(WorkshopDecorations, FollowTheBalancePastEachThreshold) {
  WorkshopSite s;
  engine::GameObject& object = s.world.createObject("Trees");
  object.setActive(false);
  TreeUnlock& trees = *object.addComponent<TreeUnlock>();
  engine::GameObject* pairs[6];
  engine::Ref<engine::GameObject>* fields[6] = {&trees.t1, &trees.t2, &trees.t3,
                                                &trees.t4, &trees.t5, &trees.t6};
  for (int i = 0; i < 6; ++i) {
    pairs[i] = &s.world.createObject("T" + std::to_string(i + 1));
    pairs[i]->setActive(i < 3);
    *fields[i] = pairs[i];
  }
  object.setActive(true);
  s.level->BankBalance = 3500;
  s.step(2);
  EXPECT_FALSE(pairs[0]->activeSelf());
  EXPECT_TRUE(pairs[3]->activeSelf()) << "above 2000";
  EXPECT_FALSE(pairs[1]->activeSelf());
  EXPECT_TRUE(pairs[4]->activeSelf()) << "above 3000";
  EXPECT_TRUE(pairs[2]->activeSelf());
  EXPECT_FALSE(pairs[5]->activeSelf()) << "below 4000";
  // Neither above nor below 3000, so the second pair keeps the state it got at 3500, with T5
  // shown.
  s.level->BankBalance = 3000;
  s.step(1);
  EXPECT_TRUE(pairs[4]->activeSelf()) << "exactly at the threshold the pair stays as it was";
  // Falling below the thresholds has to swap the pairs back, so the change is not a one-way
  // unlock.
  s.level->BankBalance = 100;
  s.step(1);
  EXPECT_TRUE(pairs[0]->activeSelf());
  EXPECT_TRUE(pairs[1]->activeSelf());
  EXPECT_FALSE(pairs[4]->activeSelf());
}

TEST(WorkshopArrows, EachArrowWalkedIntoShowsTheNextAfterItsPause) {
  WorkshopSite s;
  engine::GameObject& guide = s.world.createObject("Tutorial");
  guide.setActive(false);
  TutorialManager& manager = *guide.addComponent<TutorialManager>();
  engine::GameObject* arrows[4];
  // Pointers to the manager's fields let one loop create, place and assign the arrows, at x = 4,
  // 8, 12 and 16. Only the first starts active.
  engine::Ref<engine::GameObject>* fields[4] = {&manager.arrow1, &manager.arrow2, &manager.arrow3,
                                                &manager.arrow4};
  for (int i = 0; i < 4; ++i) {
    const std::string tag = "Arrow" + std::to_string(i + 1);
    arrows[i] = &s.addZone(tag, {4.0f * static_cast<float>(i + 1), 0, 0}, {1, 1, 1}, tag);
    arrows[i]->transform().setParent(&guide.transform(), true);
    arrows[i]->setActive(i == 0);
    *fields[i] = arrows[i];
  }
  manager.tut = &guide;
  guide.setActive(true);
  s.playerObject->addComponent<Tutorial>()->tut_manager = &manager;

  // The contact lasts 0.15 s, which counts towards the pause that follows: 0.15 + 14.9 is 15.05 s
  // with the second arrow still hidden, and 0.1 s more shows it. The departure is seen only in the
  // next steps.
  auto walkInto = [&](int arrow) {
    s.placePlayer({4.0f * static_cast<float>(arrow), 0, 0});
    s.stepSeconds(0.15);
    s.walkAway();
  };
  walkInto(1);
  EXPECT_FALSE(arrows[0]->activeSelf());
  s.stepSeconds(14.9);
  EXPECT_FALSE(arrows[1]->activeSelf());
  s.stepSeconds(0.1);
  EXPECT_TRUE(arrows[1]->activeSelf()) << "15.1 s after walking into the first";
  walkInto(2);
  s.stepSeconds(7.85);
  EXPECT_FALSE(arrows[2]->activeSelf());
  s.stepSeconds(0.15);
  EXPECT_TRUE(arrows[2]->activeSelf()) << "8.1 s after walking into the second";
  walkInto(3);
  EXPECT_FALSE(arrows[2]->activeSelf());
  EXPECT_TRUE(arrows[3]->activeSelf()) << "at once";
  // Taken before the last arrow is touched, since the plain reference to the guide cannot tell
  // whether the object still exists.
  engine::Ref<engine::GameObject> tutorial(&guide);
  walkInto(4);
  s.step(1);
  EXPECT_FALSE(tutorial) << "the last arrow removes the tutorial";
}

// The real scene's patch of loose logs: the hand pile takes two at a time, the wood rack takes them
// off it, and the patch, once every log is gone, grows three more when the character walks in again
// (its regrowth sits on the patch, where the character can reach it); the rack stops at four.
class LogPatchScene : public test::WorkshopScene {};

TEST_F(LogPatchScene, GrowsBackWhereTheCharacterWalksAndTheRackTakesFour) {
  load();
  test::WorkshopPilot pilot(world, object("Player").transform());
  const engine::Transform& patch = object("LogPatch").transform();
  const engine::Transform& rack = object("WoodRack/Point").transform();
  PlayersHands& hands = component<PlayersHands>("Player");
  // One child of the patch is its regrowth zone, not a log, so it is subtracted.
  auto looseLogs = [&] { return static_cast<int>(patch.childCount()) - 1; };
  ASSERT_TRUE(pilot.walkTo({-0.6f, 0, -8.0f}));
  ASSERT_TRUE(pilot.walkTo({-0.6f, 0, -15.0f}));
  ASSERT_EQ(looseLogs(), 3);
  int grown = 0;
  // Three logs cannot fill a rack of four, so the loop can end early only after a regrowth. The
  // limit of six rounds ends the test with a failed expectation if the rack never fills.
  for (int round = 0; round < 6 && rack.childCount() < 4; ++round) {
    const int before = looseLogs();
    ASSERT_TRUE(pilot.walkTo({0.6f, 0, -16.5f}));
    ASSERT_TRUE(pilot.walkTo({-0.6f, 0, -17.2f}));
    pilot.wait(1.5);
    // Compared with the count at the start of the round: more loose logs after the visit than
    // before it can only mean the patch grew, since the character just takes them away.
    if (looseLogs() > before) ++grown;
    ASSERT_TRUE(pilot.walkTo({0.0f, 0, -19.2f}));
    pilot.wait(1.5);
    ASSERT_TRUE(pilot.walkTo({0.0f, 0, -15.0f}));
    pilot.wait(6.0);  // the regrowth's animation makes the patch ready again
  }
  EXPECT_GE(grown, 1) << "the emptied patch grew back";
  EXPECT_EQ(rack.childCount(), 4u);
  EXPECT_LE(hands.currentObejcts.size(), 2u);
}

}  // namespace
}  // namespace workshop
