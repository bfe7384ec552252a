#pragma once

#include <optional>
#include <vector>

#include "game/autoplay/AutoplayGoal.h"
#include "game/autoplay/SiteView.h"

namespace Generic {

// The autoplayer's judgement: what a sensible player would do next, from what the site shows. A few
// rules in order of priority, the first that applies wins:
//   1. follow the tutorial while it runs;
//   2. finish paying the pad underfoot, then buy the cheapest thing the wallet can pay (a pad, or a
//      hire at the desk);
//   3. serve at the counter once a queue forms and no cashier does;
//   4. collect the cash table when that money would buy something;
//   5. take what is carried where it is wanted (goods to their shelf, raw items to their machine,
//      leaves to a hungry sheep);
//   6. with room on the stack, fetch goods a shelf can take, or a heap left by a harvest;
//   7. with empty hands, harvest an open area;
//   8. throw away what nothing will take;
//   9. collect any cash left, or stand by the counter and serve whoever comes.
class GoalChooser {
 public:
  static constexpr double kQueuePatience = 5.0;   // seconds a lone customer waits before we serve
  static constexpr double kCarryPatience = 15.0;  // seconds of carrying what nothing takes, then the bin

  AutoplayGoal choose(const SiteView& view, double now);
  // Leaves `spot` alone until `until` (a goal there could not be reached).
  void avoid(const Spot& spot, double until);

 private:
  std::optional<AutoplayGoal> payUnderfoot(const SiteView& view) const;
  std::optional<AutoplayGoal> purchase(const SiteView& view, double now) const;
  std::optional<AutoplayGoal> serve(const SiteView& view, double now);
  std::optional<AutoplayGoal> collect(const SiteView& view) const;
  std::optional<AutoplayGoal> deliver(const SiteView& view, double now) const;
  std::optional<AutoplayGoal> fetch(const SiteView& view, double now) const;
  std::optional<AutoplayGoal> harvest(const SiteView& view, double now) const;
  std::optional<AutoplayGoal> throwAway(const SiteView& view, bool stuck) const;
  // The price of the cheapest thing on offer (a pad or a hire), or none.
  std::optional<double> cheapestOffer(const SiteView& view) const;
  bool avoided(const Spot& spot, double now) const;

  double queueSince_ = -1;
  double carryStuckSince_ = -1;
  struct Avoided {
    Spot spot;
    double until;
  };
  std::vector<Avoided> avoided_;
};

}  // namespace Generic
