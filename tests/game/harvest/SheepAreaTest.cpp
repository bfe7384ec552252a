/*
 * Exercises a sheep area from grown wool to collected heap, and the feeding spot that can hold a
 * growth back. The SheepArea tests grow a sheep, put a player or worker in the box, and step
 * through walk, shearing and drop, checking the state at each stage. The FeedSpot tests start with
 * a sheep waiting for food and send characters over the spot with and without wool. Durations come
 * from the constants of the controller and the site, so the steps follow when those change.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldReader.h"
#include "game/harvest/SheepFeedInputTrigger.h"
#include "tests/game/harvest/HarvestSite.h"

namespace Generic {
namespace {

using test::HarvestSite;

constexpr float kWalk = SheepAreaController::kWalkSeconds;

class SheepArea : public ::testing::Test {
 protected:
  HarvestSite s{true};
};

TEST_F(SheepArea, ShearingClosesTheAreaAtOnceAndLeavesAWoolHeap) {
  s.grow(0);
  ASSERT_TRUE(s.open());
  HarvestSite::SubRoom& sub = s.subs[0];
  s.enterArea();
  s.site.step(2);
  EXPECT_FALSE(s.box->enabled()) << "closed as soon as the shearing is accepted";
  EXPECT_FALSE(s.marker->activeSelf());

  // The two steps already taken count towards the walk, so a full kWalk more is sure to end it and
  // start the shearing.
  s.site.stepSeconds(kWalk);
  EXPECT_EQ(s.playerAnimation(), enumValue(s.sheep->playerAnim));
  EXPECT_TRUE(sub.animator->getBool("Cutting"));
  EXPECT_EQ(s.site.player->PlayerCurrentStat.currentHoldingItem, Holding_item::weapon_sheepShader);
  EXPECT_TRUE(s.cutting->audioSource->isPlaying());

  s.site.stepSeconds(HarvestSite::kHarvest);
  // Regrowth is already under way when the shearing ends, while the heap still waits for the drop
  // delay.
  EXPECT_TRUE(sub.animator->getBool("Growth"));
  EXPECT_FALSE(s.cutting->audioSource->isPlaying());
  EXPECT_TRUE(s.site.player->playerMovement);
  EXPECT_FALSE(sub.heap->activeSelf());
  s.site.stepSeconds(SheepAreaController::kDropSeconds);
  EXPECT_TRUE(sub.heap->activeSelf());

  s.leave();
  s.site.step(2);
  s.pickUpHeap(0);
  // Both pieces of the heap reach the stack, in a stack that was empty before.
  EXPECT_EQ(s.site.stack->itemType_list, (std::vector<Holding_item>{Holding_item::wool, Holding_item::wool}));
}

TEST_F(SheepArea, ASecondCharacterArrivingDuringTheWalkFindsTheAreaShut) {
  s.grow(0);
  s.enterArea();
  s.site.step(2);
  // The worker is put at x 7, inside the box, while the player is still walking. It was never led
  // to the spot if its position is still exactly this one at the end.
  Worker& worker = s.site.addWorker(HarvestSite::kAreaAt + engine::Vec3(1, 0, 0), 4);
  s.site.stepSeconds(kWalk + HarvestSite::kHarvest + 0.5);
  EXPECT_EQ(worker.transform().position(), HarvestSite::kAreaAt + engine::Vec3(1, 0, 0));
  EXPECT_EQ(worker.workerCurrentState.currentHoldingItem, Holding_item::none);
  EXPECT_EQ(worker.workerState, WorkerState::working);
}

TEST_F(SheepArea, ASheepGrowingItsWoolDuringAShearingWaitsUntilItIsOver) {
  s.grow(0);
  s.enterArea();
  // Stops 0.5 s into the 1.5 s shearing, so the report below arrives with about 1 s still to go.
  s.site.stepSeconds(kWalk + 0.5);
  // Setting the flag and calling the report by hand places the second growth at an exact moment,
  // without running its timer.
  s.subs[1].manager->isGrowthComplete = true;
  s.sheep->OnGrowthAreaComplete();  // the other sheep's wool has grown
  EXPECT_EQ(s.sheep->randomReadyToHarvest_SubRoom, s.subs[0].manager);
  EXPECT_FALSE(s.open()) << "still shut while the player shears";
  Worker& worker = s.site.addWorker(HarvestSite::kAreaAt + engine::Vec3(1, 0, 0), 4);
  // About 1 s of shearing is left, so 1.5 s plus the drop delay covers the rest with half a second
  // to spare.
  s.site.stepSeconds(HarvestSite::kHarvest + SheepAreaController::kDropSeconds);
  EXPECT_EQ(worker.workerCurrentState.currentHoldingItem, Holding_item::none) << "no second shearer";
  EXPECT_TRUE(s.site.player->playerMovement);
  EXPECT_TRUE(s.subs[0].heap->activeSelf()) << "the sheep that was shorn leaves the wool";
  EXPECT_FALSE(s.subs[1].heap->activeSelf());
  s.site.world.destroy(worker.gameObject());  // so that nobody takes the next harvest at once
  s.leave();
  s.site.step(2);
  s.pickUpHeap(0);
  // Taking the last wool is what re-opens the area, and the sheep that grew in the meantime is now
  // the chosen one.
  EXPECT_TRUE(s.open());
  EXPECT_EQ(s.sheep->randomReadyToHarvest_SubRoom, s.subs[1].manager);
}

TEST_F(SheepArea, AWorkerThatShearedStaysWorking) {
  s.grow(0);
  // The worker is created inside the box, so its harvest starts without anyone walking in.
  Worker& worker = s.site.addWorker(HarvestSite::kAreaAt + engine::Vec3(1, 0, 0), 4);
  s.site.stepSeconds(kWalk + 0.1);
  EXPECT_LT(glm::length(worker.transform().position() - s.subs[0].spot->position()), 0.01f);
  EXPECT_FALSE(s.cutting->audioSource->isPlaying()) << "a worker shears without the sound";
  s.site.stepSeconds(HarvestSite::kHarvest + SheepAreaController::kDropSeconds);
  EXPECT_TRUE(s.subs[0].heap->activeSelf());
  EXPECT_EQ(worker.workerState, WorkerState::working) << "its own idle timer releases it";
}

// A sheep that grows its wool only once fed, with its feeding spot.
class FeedSpot : public ::testing::Test {
 protected:
  // Clear of the area, of both heaps at z -6 and 6, and of kAway, so a visit touches only this
  // spot.
  static constexpr engine::Vec3 kSpotAt{0, 0, -4};

  // The feed flag and inputTrigger are set before TriggerGrowth, because that call decides between
  // growing and showing the spot. Each test therefore begins with the spot shown and no growth
  // running.
  void SetUp() override {
    SubRoomAreaManager& sub = *s.subs[0].manager;
    sub.ifFeedToGrow = true;
    spot = &s.site.addTriggerBox("FeedSpot", kSpotAt, {1, 1, 1});
    trigger = spot->addComponent<SheepFeedInputTrigger>();
    trigger->item = Holding_item::wool;
    trigger->subRoom = &sub;
    trigger->notificationIndex = 4;
    sub.inputTrigger = spot;
    sub.TriggerGrowth();  // waits for food: only the spot is shown
    s.site.step();
  }
  // Two steps on the spot and two steps away let both the arrival and the departure be noticed.
  // The visitor ends at kAway.
  void visit(engine::GameObject& who) {
    who.transform().setPosition(kSpotAt);
    s.site.step(2);
    who.transform().setPosition(HarvestSite::kAway);
    s.site.step(2);
  }
  // Not a plain query: it runs the world for 3.05 s and then looks at the flag. Only a growth that
  // had already begun can finish in that time, so false means the feeding started nothing.
  bool growing() {
    s.site.stepSeconds(HarvestSite::kGrowth + 0.05);
    return s.subs[0].manager->isGrowthComplete;
  }

  HarvestSite s{true};
  engine::GameObject* spot = nullptr;
  SheepFeedInputTrigger* trigger = nullptr;
};

TEST_F(FeedSpot, ThePlayerFeedsOneWoolAndKeepsTheRest) {
  ASSERT_TRUE(spot->activeSelf());
  // A log under the wool shows that the spot takes only its own item and leaves the other.
  s.site.stack->AddItem(Holding_item::tree_log);
  s.site.stack->AddItem(Holding_item::wool);
  visit(*s.site.playerObject);
  EXPECT_EQ(s.site.stack->itemType_list, std::vector<Holding_item>{Holding_item::tree_log});
  EXPECT_FALSE(spot->activeSelf());
  EXPECT_FALSE(s.site.bubbleShown());
  EXPECT_TRUE(growing());
}

TEST_F(FeedSpot, ThePlayerWithoutTheFeedIsToldAndNothingChanges) {
  s.site.stack->AddItem(Holding_item::tree_log);
  visit(*s.site.playerObject);
  EXPECT_EQ(s.site.bubbleText(), "Area is locked");
  EXPECT_EQ(s.site.stack->itemType_list, std::vector<Holding_item>{Holding_item::tree_log});
  EXPECT_TRUE(spot->activeSelf());
  // Waiting out a full growth time proves that the refusal started no timer.
  EXPECT_FALSE(growing());
}

TEST_F(FeedSpot, AWorkerIsFreedWhetherOrNotItCarriedTheFeed) {
  struct Case {
    const char* name;
    bool carries;
    TriggerType type;
    bool fed;
    WorkerState after;
  };
  // The last row separates the two conditions: the worker has the wool, but the output type makes
  // the spot ignore it, so it is neither fed from nor freed.
  const Case cases[] = {{"with wool", true, TriggerType::input, true, WorkerState::vacant},
                        {"without wool", false, TriggerType::input, false, WorkerState::vacant},
                        {"at an output spot", true, TriggerType::output, false, WorkerState::working}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trigger->type = c.type;
    // Placed at (-6, 0, 2), beside the player waiting at kAway and not on top of him.
    Worker& worker = s.site.addWorker(HarvestSite::kAway + engine::Vec3(0, 0, 2), 4);
    if (c.carries) worker.stackController->AddItem(Holding_item::wool);
    visit(worker.gameObject());
    EXPECT_EQ(worker.workerState, c.after);
    // The stack is empty if the wool was eaten or never carried: true for the first two rows,
    // false for the third, where the worker keeps its wool.
    EXPECT_EQ(worker.stackController->itemType_list.empty(), c.fed || !c.carries);
    EXPECT_EQ(!spot->activeSelf(), c.fed);
    if (c.fed) {
      EXPECT_TRUE(growing());
      // Feeding hid the spot, so the next row needs a new wait. Rows that did not feed leave the
      // spot shown and need no reset.
      s.subs[0].manager->TriggerGrowth();  // waits for food again
      s.site.step();
    }
    s.site.world.destroy(worker.gameObject());
    s.site.step();
  }
}

// A component's "type" in a scene names the component itself, so a designer field of that name
// could never be set there: the feed spot's kind is "triggerType" in scenes, as a machine point's is.
TEST_F(FeedSpot, ASceneCanMakeTheSpotAnOutputThatIgnoresEveryone) {
  const engine::TypeInfo* info = engine::TypeRegistry::instance().find("SheepFeedInputTrigger");
  ASSERT_NE(info, nullptr);
  const engine::FieldInfo* kind = info->field("triggerType");
  ASSERT_NE(kind, nullptr);
  // A reader with no scene behind it: a failed read becomes a test failure, and the other hooks do
  // nothing because a single enum word has no nested fields or references.
  struct Quiet final : engine::FieldReader {
    void fail(const std::string& message) override { ADD_FAILURE() << message; }
    void enterField(const std::string&) override {}
    void leaveField() override {}
    void resolveLater(engine::RefBase&, const std::string&, const std::string&, const std::string&) override {
    }
  } reader;
  // Sets the value from text through the registered field, which checks both the scene name and
  // the spelling of the enum value.
  kind->read(trigger, "output", reader);
  EXPECT_EQ(trigger->type, TriggerType::output);
  s.site.stack->AddItem(Holding_item::wool);
  visit(*s.site.playerObject);
  EXPECT_EQ(s.site.stack->itemType_list, std::vector<Holding_item>{Holding_item::wool});
  EXPECT_FALSE(s.site.bubbleShown()) << "an output spot tells the player nothing either";

  // Covers every registered component, so a new one that registers a field called "type" fails
  // here.
  for (const engine::TypeInfo* type : engine::TypeRegistry::instance().all())
    EXPECT_EQ(type->field("type"), nullptr) << type->name << " has a field no scene can set";
}

}  // namespace
}  // namespace Generic
