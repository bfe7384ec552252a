/*
 * Hands GoalChooser made-up views of a site and checks the kind and the place of the goal it
 * returns, with no world or scene behind them. The basic site offers nothing to do, so its answer
 * is to wait by the counter, and each case changes only what its rule needs. The time is a plain
 * argument, so patience and avoidance are tested by asking the same chooser again with a later
 * one. The expected place tells apart goals of the same kind, such as two pads on offer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/autoplay/GoalChooser.h"

// The autoplayer's judgement on made-up sites: which goal wins when several apply.
namespace Generic {
namespace {

// The site is flat, so spots lie at height 0. `half` serves both axes: the default 0.5 makes a
// square one unit wide.
Spot at(float x, float z, float half = 0.5f) {
  Spot spot;
  spot.centre = {x, 0, z};
  spot.half = {half, half};
  return spot;
}

HireRowView row(const char* name, double price, bool roomOpen) {
  HireRowView r;
  r.name = name;
  r.limit = 3;
  r.price = price;
  r.roomOpen = roomOpen;
  return r;
}

// A small site: a saw bench taking logs and making chairs, a chair shelf with room, the counter,
// the cash table, the bin and the hire desk; the player stands at the origin with empty hands.
SiteView site() {
  SiteView view;
  view.capacity = 6;
  view.playerFree = true;
  // The prices in the cases are set around these 100: 60, 80 and 90 can be paid, 150 only with the
  // cash from the table, and 500 not at all.
  view.wallet = 100;
  view.servingZone = at(1, 0);
  view.cashTable = at(3, 0);
  view.bin = at(-3, 4);
  view.hireDesk = at(2, 4);
  MachineView saw;
  saw.name = "SawBench";
  saw.input = at(-6, 1);
  saw.raw = Holding_item::tree_log;
  saw.freeInputs = 6;
  OutputView chairs;
  chairs.spot = at(-9, 1);
  chairs.kind = Holding_item::furniture_chair;
  chairs.shown = true;
  saw.outputs = {chairs};
  view.machines = {saw};
  ShelfView shelf;
  shelf.spot = at(-2, -6, 1);
  shelf.kind = Holding_item::furniture_chair;
  shelf.freeSlots = 4;
  view.shelves = {shelf};
  return view;
}

TEST(GoalChooser, TheFirstRuleThatAppliesWins) {
  struct Case {
    const char* what;
    std::function<void(SiteView&)> change;
    GoalKind expected;
    engine::Vec3 where;
  };
  const std::vector<Case> cases = {
      {"nothing to do: wait by the counter", [](SiteView&) {}, GoalKind::Wait, {1, 0, 0}},
      {"the tutorial comes first",
       [](SiteView& v) {
         // The pad at 50 could be paid from the 100 in the wallet, yet the tutorial's spot wins.
         v.tutorialStep = at(5, 5);
         v.pads.push_back({at(-4, 0), 50, "Chair Shelf", nullptr});
       },
       GoalKind::Tutorial,
       {5, 0, 5}},
      {"the cheapest pad the wallet pays",
       [](SiteView& v) {
         // 500 is beyond the wallet, and of 90 and 60 the cheaper wins although it was added
         // second, so the order of the list does not decide.
         v.pads.push_back({at(-4, 0), 90, "Table Shelf", nullptr});
         v.pads.push_back({at(4, 0), 60, "Chair Shelf", nullptr});
         v.pads.push_back({at(8, 0), 500, "Sheep Meadow", nullptr});
       },
       GoalKind::Buy,
       {4, 0, 0}},
      {"a hire cheaper than any pad",
       [](SiteView& v) {
         // 80 beats 90, and the goal is the hire desk at (2, 4), where the hiring is done.
         v.pads.push_back({at(4, 0), 90, "Table Shelf", nullptr});
         v.hireRows.push_back(row("Lumberjack", 80, true));
       },
       GoalKind::Hire,
       {2, 0, 4}},
      {"no hire for a room still locked",
       [](SiteView& v) { v.hireRows.push_back(row("Shepherd", 80, false)); },
       GoalKind::Wait,
       {1, 0, 0}},
      {"the pad underfoot before a cheaper one",
       [](SiteView& v) {
         // The player at the origin stands within this pad's half of 1, so it wins at 95 against a
         // pad that costs 10.
         v.pads.push_back({at(0, 0, 1), 95, "Oak Grove", nullptr});
         v.pads.push_back({at(4, 0), 10, "Chair Shelf", nullptr});
       },
       GoalKind::Buy,
       {0, 0, 0}},
      {"two waiting at the counter",
       [](SiteView& v) {
         // The log in hand would by itself be a delivery to the saw, as a later case shows; two
         // waiting customers outrank it.
         v.queue = 2;
         v.carried = {Holding_item::tree_log};
       },
       GoalKind::Serve,
       {1, 0, 0}},
      {"nobody to serve once a cashier works",
       [](SiteView& v) {
         v.queue = 3;
         v.counterStaffed = true;
       },
       GoalKind::Wait,
       {1, 0, 0}},
      {"cash on the table that buys the next pad",
       [](SiteView& v) {
         // 100 cannot pay 150, but with the 60 on the table it makes 160, so fetching the cash
         // comes first.
         v.pads.push_back({at(8, 0), 150, "Oak Grove", nullptr});
         v.uncollected = 60;
       },
       GoalKind::Collect,
       {3, 0, 0}},
      {"logs go to the machine",
       [](SiteView& v) { v.carried = {Holding_item::tree_log}; },
       GoalKind::Deliver,
       {-6, 0, 1}},
      {"chairs go to their shelf",
       [](SiteView& v) { v.carried = {Holding_item::furniture_chair}; },
       GoalKind::Deliver,
       {-2, 0, -6}},
      {"goods waiting at a machine",
       [](SiteView& v) { v.machines[0].outputs[0].goods = 2; },
       GoalKind::Fetch,
       {-9, 0, 1}},
      {"goods for a shelf not yet open stay in the machine",
       [](SiteView& v) {
         // The same two chairs as in the case before; only `sellable` differs.
         v.machines[0].outputs[0].goods = 2;
         v.machines[0].outputs[0].sellable = false;
       },
       GoalKind::Wait,
       {1, 0, 0}},
      {"a heap left by a harvest",
       [](SiteView& v) {
         v.heaps.push_back({at(-6, 5), {Holding_item::tree_log}});
       },
       GoalKind::Fetch,
       {-6, 0, 5}},
      {"an open area with empty hands",
       [](SiteView& v) { v.harvestAreas.push_back(at(-9, 6, 1)); },
       GoalKind::Harvest,
       {-9, 0, 6}},
      {"no harvest with full hands",
       [](SiteView& v) {
         // Six tables fill the capacity of 6. No machine or shelf here takes tables, and a fresh
         // chooser has not yet carried them long enough to use the bin, so waiting is all that
         // remains.
         v.harvestAreas.push_back(at(-9, 6, 1));
         v.carried = std::vector<Holding_item>(6, Holding_item::furniture_table);
       },
       GoalKind::Wait,
       {1, 0, 0}},
      {"leaves no sheep wants go in the bin",
       [](SiteView& v) {
         // Unwanted leaves are binned at the first look, whereas a chair without a free shelf slot
         // is held for kCarryPatience first.
         v.carried = {Holding_item::leavesPile, Holding_item::leavesPile};
       },
       GoalKind::Bin,
       {-3, 0, 4}},
      {"leaves go to a hungry sheep",
       [](SiteView& v) {
         v.carried = {Holding_item::leavesPile};
         v.hungryTroughs.push_back(at(6, -4));
       },
       GoalKind::Deliver,
       {6, 0, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh site and a fresh chooser, because a chooser remembers waiting times
    // and avoided places between calls and would carry them into the next case.
    SiteView view = site();
    c.change(view);
    GoalChooser chooser;
    const AutoplayGoal goal = chooser.choose(view, 100);
    EXPECT_EQ(goalKindName(goal.kind), std::string(goalKindName(c.expected))) << goal.describe();
    EXPECT_NEAR(goal.spot.centre.x, c.where.x, 1e-4);
    EXPECT_NEAR(goal.spot.centre.z, c.where.z, 1e-4);
  }
}

TEST(GoalChooser, ALoneCustomerIsServedAfterAShortWaitAndALoadNothingTakesEndsInTheBin) {
  SiteView view = site();
  view.queue = 1;
  GoalChooser chooser;
  // The wait is counted from the first look that shows the customer, here at 10, and a wait of
  // exactly kQueuePatience is already long enough.
  EXPECT_EQ(chooser.choose(view, 10).kind, GoalKind::Wait);
  EXPECT_EQ(chooser.choose(view, 10 + GoalChooser::kQueuePatience).kind, GoalKind::Serve);

  view = site();
  view.shelves[0].freeSlots = 0;  // the chairs have nowhere to go for now
  view.carried = {Holding_item::furniture_chair};
  // A new chooser, so that nothing remembered about the lone customer affects the wait with the
  // chairs.
  GoalChooser patient;
  EXPECT_EQ(patient.choose(view, 50).kind, GoalKind::Wait);
  EXPECT_EQ(patient.choose(view, 50 + GoalChooser::kCarryPatience).kind, GoalKind::Bin);
}

TEST(GoalChooser, APlaceThatCouldNotBeReachedIsLeftAloneForAWhile) {
  SiteView view = site();
  view.pads.push_back({at(4, 0), 60, "Chair Shelf", nullptr});
  GoalChooser chooser;
  // The second argument is the moment the avoidance ends, not a duration: at 100 the only pad is
  // passed over and the chooser waits, at 121 it is bought.
  chooser.avoid(at(4, 0), 120);
  EXPECT_EQ(chooser.choose(view, 100).kind, GoalKind::Wait);
  EXPECT_EQ(chooser.choose(view, 121).kind, GoalKind::Buy);
}

}  // namespace
}  // namespace Generic
