/*
 * Picks the next goal from one reading of the site by trying rules in a fixed order and taking the
 * first that yields a goal. Rules with several possible targets gather candidates, which are
 * sorted by rank and then by distance over the ground. Between calls it keeps only when a queue
 * was first noticed, when the stack was first without a taker, and which spots to leave alone
 * until when. The times passed in must come from one clock that does not run backwards.
 */
#include "game/autoplay/GoalChooser.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/EnumNames.h"

namespace Generic {

namespace {

constexpr double kAffordSlack = 1e-9;  // of the price: money drifts a hair below whole sums

float distanceXZ(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The slack is relative and absolute, so a wallet of 99.99999999 still pays a price of 100, and
// some tolerance remains when the wallet is near zero.
bool affordable(double price, double wallet) { return price <= wallet * (1 + kAffordSlack) + kAffordSlack; }

bool sameSpot(const Spot& a, const Spot& b) { return distanceXZ(a.centre, b.centre) < 0.05f; }

AutoplayGoal goal(GoalKind kind, const Spot& spot, std::string what) {
  AutoplayGoal g;
  g.kind = kind;
  g.spot = spot;
  g.what = std::move(what);
  return g;
}

std::string kindName(Holding_item kind) { return std::string(enumName(kind)); }

// The candidate nearest the player, preferring a higher rank.
struct Candidate {
  AutoplayGoal goal;
  int rank = 0;  // higher first
  float distance = 0;
};

// A lower rank cannot win by being nearer: rank 2 at distance 30 beats rank 1 at distance 3. The
// stable sort keeps full ties in the order they were gathered, so equal views give equal choices.
std::optional<AutoplayGoal> best(std::vector<Candidate>& candidates) {
  if (candidates.empty()) return std::nullopt;
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.rank != b.rank ? a.rank > b.rank : a.distance < b.distance;
  });
  return candidates.front().goal;
}

}  // namespace

AutoplayGoal GoalChooser::choose(const SiteView& view, double now) {
  // Expired entries are dropped at each choice, which keeps the list from growing through a long
  // game.
  std::erase_if(avoided_, [now](const Avoided& a) { return a.until <= now; });
  if (view.tutorialStep) return goal(GoalKind::Tutorial, *view.tutorialStep, "step");
  if (auto g = payUnderfoot(view)) return *g;
  if (auto g = purchase(view, now)) return *g;
  if (auto g = serve(view, now)) return *g;
  if (auto g = collect(view)) return *g;
  if (auto g = deliver(view, now)) {
    // Something takes the stack, so the patience clock must start afresh the next time nothing
    // does.
    carryStuckSince_ = -1;
    return *g;
  }
  const bool carrying = !view.carried.empty();
  // Set only at the first choice that finds no taker; later ones keep that time. First stuck at
  // 100, the stack is ready for the bin from 115.
  if (carrying && carryStuckSince_ < 0) carryStuckSince_ = now;
  if (!carrying) carryStuckSince_ = -1;
  const bool stuck = carrying && now - carryStuckSince_ >= kCarryPatience;
  if (auto g = fetch(view, now)) return *g;
  if (auto g = harvest(view, now)) return *g;
  // Comes after fetching, so a stack with room left may still be filled up before any of it is
  // thrown away.
  if (auto g = throwAway(view, stuck)) return *g;
  if (view.uncollected > 0) return goal(GoalKind::Collect, view.cashTable, "the rest");
  AutoplayGoal wait = goal(GoalKind::Wait, view.servingZone, "by the counter");
  wait.enterFromOutside = false;
  return wait;
}

void GoalChooser::avoid(const Spot& spot, double until) { avoided_.push_back({spot, until}); }

bool GoalChooser::avoided(const Spot& spot, double now) const {
  return std::any_of(avoided_.begin(), avoided_.end(),
                     [&](const Avoided& a) { return a.until > now && sameSpot(a.spot, spot); });
}

// A pad's countdown runs only while the player stands on it: walking off half paid wastes the walk.
std::optional<AutoplayGoal> GoalChooser::payUnderfoot(const SiteView& view) const {
  // The avoid list is not consulted here, unlike in purchase(): the player already touches the
  // pad, so there is no walk that could fail.
  for (const PadView& pad : view.pads)
    if (pad.spot.reaches(view.playerAt, view.playerRadius) && affordable(pad.price, view.wallet)) {
      AutoplayGoal g = goal(GoalKind::Buy, pad.spot, pad.name);
      g.price = pad.price;
      g.enterFromOutside = false;
      return g;
    }
  return std::nullopt;
}

// Pads and hires compete on price alone, and on a tie the one seen first stays. With pads at 80
// and 50 and a hire at 50, the pad at 50 is chosen.
std::optional<AutoplayGoal> GoalChooser::purchase(const SiteView& view, double now) const {
  std::optional<AutoplayGoal> cheapest;
  for (const PadView& pad : view.pads) {
    if (!affordable(pad.price, view.wallet) || avoided(pad.spot, now)) continue;
    if (cheapest && cheapest->price <= pad.price) continue;
    cheapest = goal(GoalKind::Buy, pad.spot, pad.name);
    cheapest->price = pad.price;
  }
  for (const HireRowView& row : view.hireRows) {
    if (!row.roomOpen || row.bought >= row.limit || !affordable(row.price, view.wallet)) continue;
    // The desk is one spot shared by the hires, so avoiding it rules out each row at once.
    if (avoided(view.hireDesk, now) || (cheapest && cheapest->price <= row.price)) continue;
    cheapest = goal(GoalKind::Hire, view.hireDesk, row.name + (row.bought > 0 ? " upgrade" : ""));
    cheapest->price = row.price;
    // This is the row's own number from the view, not its position in the list.
    cheapest->hireRow = row.row;
  }
  return cheapest;
}

std::optional<AutoplayGoal> GoalChooser::serve(const SiteView& view, double now) {
  if (view.queue == 0 || view.counterStaffed) {
    // An empty queue or a cashier at work ends the wait, so the next lone customer gets the full
    // patience again.
    queueSince_ = -1;
    return std::nullopt;
  }
  if (queueSince_ < 0) queueSince_ = now;
  // Two or more customers are served at once. A lone one first noticed at 100 is served from 105,
  // which leaves time for other work.
  if (view.queue < 2 && now - queueSince_ < kQueuePatience) return std::nullopt;
  AutoplayGoal g = goal(GoalKind::Serve, view.servingZone, std::to_string(view.queue) + " waiting");
  g.enterFromOutside = false;
  return g;
}

// Worth the walk when the cash lying there turns something on offer affordable.
std::optional<AutoplayGoal> GoalChooser::collect(const SiteView& view) const {
  if (view.uncollected <= 0) return std::nullopt;
  const std::optional<double> price = cheapestOffer(view);
  // With 60 in the wallet, 50 on the table and the cheapest offer at 100, the walk pays. At 120
  // the sum falls short, and at 40 the wallet is enough without it.
  if (!price || affordable(*price, view.wallet) || !affordable(*price, view.wallet + view.uncollected))
    return std::nullopt;
  return goal(GoalKind::Collect, view.cashTable, "for the next purchase");
}

std::optional<AutoplayGoal> GoalChooser::deliver(const SiteView& view, double now) const {
  std::vector<Candidate> candidates;
  // The set looks at each kind once, however many of it are carried.
  const std::set<Holding_item> kinds(view.carried.begin(), view.carried.end());
  // A shelf with customers waiting ranks 2. Other shelves, machine inputs and troughs share rank
  // 1, where the nearest wins.
  for (Holding_item kind : kinds) {
    if (const ShelfView* shelf = view.shelfFor(kind);
        shelf && shelf->freeSlots > 0 && !avoided(shelf->spot, now))
      candidates.push_back({goal(GoalKind::Deliver, shelf->spot, kindName(kind) + " to its shelf"),
                            shelf->wanted > 0 ? 2 : 1, distanceXZ(view.playerAt, shelf->spot.centre)});
    if (const MachineView* machine = view.machineTaking(kind);
        machine && machine->freeInputs > 0 && !avoided(machine->input, now))
      candidates.push_back({goal(GoalKind::Deliver, machine->input, kindName(kind) + " to " + machine->name),
                            1, distanceXZ(view.playerAt, machine->input.centre)});
    if (kind == Holding_item::leavesPile)
      for (const Spot& trough : view.hungryTroughs)
        if (!avoided(trough, now))
          candidates.push_back({goal(GoalKind::Deliver, trough, "leaves to a sheep"), 1,
                                distanceXZ(view.playerAt, trough.centre)});
  }
  return best(candidates);
}

std::optional<AutoplayGoal> GoalChooser::fetch(const SiteView& view, double now) const {
  if (static_cast<int>(view.carried.size()) >= view.capacity) return std::nullopt;
  std::vector<Candidate> candidates;
  const int room = view.capacity - static_cast<int>(view.carried.size());
  for (const MachineView& machine : view.machines)
    for (const OutputView& out : machine.outputs) {
      const ShelfView* shelf = view.shelfFor(out.kind);
      // Machine goods are fetched only for a shelf with a free slot, not to feed another machine.
      if (!out.shown || out.goods == 0 || !out.sellable || !shelf || shelf->freeSlots == 0) continue;
      // Goods are picked up all at once: only as many as the shelf takes, unless customers wait for
      // them (what the shelf cannot take would stay in the hands, and hands full of goods cannot harvest).
      const int picked = std::min(out.goods, room) + view.carriedCount(out.kind);
      // With 5 goods lying there, room for 10, none of the kind in hand and 3 free slots, picked
      // is 5 and the output is passed over unless customers want it.
      if (picked > shelf->freeSlots && shelf->wanted == 0) continue;
      if (avoided(out.spot, now)) continue;
      // Goods customers are waiting for come first, then heaps (they keep an area shut), then the rest.
      candidates.push_back({goal(GoalKind::Fetch, out.spot, kindName(out.kind) + " from " + machine.name),
                            shelf->wanted > 0 ? 3 : 1, distanceXZ(view.playerAt, out.spot.centre)});
    }
  for (const HeapView& heap : view.heaps) {
    if (avoided(heap.spot, now)) continue;
    // Reading the first item requires that the view lists no empty heap.
    candidates.push_back({goal(GoalKind::Fetch, heap.spot, kindName(heap.items.front()) + " heap"), 2,
                          distanceXZ(view.playerAt, heap.spot.centre)});
  }
  return best(candidates);
}

std::optional<AutoplayGoal> GoalChooser::harvest(const SiteView& view, double now) const {
  if (!view.carried.empty()) return std::nullopt;
  std::vector<Candidate> candidates;
  for (const Spot& area : view.harvestAreas)
    if (!avoided(area, now))
      candidates.push_back(
          {goal(GoalKind::Harvest, area, "an open area"), 0, distanceXZ(view.playerAt, area.centre)});
  return best(candidates);
}

// Leaves nothing wants keep the trees shut while they lie there, and block the next harvest while
// carried: they go in the bin at once. Anything else is thrown away only after a long wait.
std::optional<AutoplayGoal> GoalChooser::throwAway(const SiteView& view, bool stuck) const {
  // all_of is true for an empty range, so without this return empty hands would pass for a load of
  // leaves and be sent to the bin.
  if (view.carried.empty()) return std::nullopt;
  const bool onlyLeaves = std::all_of(view.carried.begin(), view.carried.end(),
                                      [](Holding_item k) { return k == Holding_item::leavesPile; });
  const bool leavesUnwanted = view.hungryTroughs.empty();
  if ((onlyLeaves && leavesUnwanted) || stuck) return goal(GoalKind::Bin, view.bin, "what nothing takes");
  return std::nullopt;
}

// Counts what is on offer whatever the wallet holds, avoided spots included; collect() does the
// comparison with the money.
std::optional<double> GoalChooser::cheapestOffer(const SiteView& view) const {
  std::optional<double> cheapest;
  auto consider = [&](double price) {
    if (!cheapest || price < *cheapest) cheapest = price;
  };
  for (const PadView& pad : view.pads) consider(pad.price);
  for (const HireRowView& row : view.hireRows)
    if (row.roomOpen && row.bought < row.limit) consider(row.price);
  return cheapest;
}

}  // namespace Generic
