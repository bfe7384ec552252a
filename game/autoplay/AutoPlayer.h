#pragma once

#include <cstdint>
#include <string>

#include "engine/core/WorldSystem.h"
#include "game/autoplay/AutoplayGoal.h"
#include "game/autoplay/GoalChooser.h"
#include "game/autoplay/ProgressReport.h"
#include "game/autoplay/ScreenTapper.h"
#include "game/autoplay/SiteIndex.h"
#include "game/autoplay/SiteView.h"
#include "game/autoplay/StickDriver.h"

namespace Generic {

// A built-in player for the main site. Once per frame, in the input phase, it looks at the game
// scene (never changing it) and plays through the same input a person has: a finger on the
// on-screen stick and taps on the interface. It follows the tutorial, harvests, feeds machines,
// stocks shelves, serves, collects and buys (see GoalChooser for its judgement), and keeps a
// progress report. It stops at the last unlock, or when nothing has changed for a while (a stall).
//
// Its events take effect at the start of the next frame, like a window's; the same game seed gives
// the same game, frame for frame.
class AutoPlayer final : public engine::WorldSystem {
 public:
  enum class Outcome { Playing, LastUnlock, Stalled };
  struct Settings {
    double stallSeconds = 300;  // stop when nothing has changed for this long
    bool logGoals = true;       // write each new goal to the log
  };
  static constexpr int kLookEveryFrames = 6;     // how often the whole site is read
  static constexpr double kGoalTimeout = 40.0;   // seconds to reach a goal before giving it up
  static constexpr double kAvoidSeconds = 20.0;  // ... and leaving its place alone for a while

  explicit AutoPlayer(Settings settings) : settings_(settings) {}
  // Adds an autoplayer to the world's frame (after the input model, which it feeds).
  static AutoPlayer& install(engine::World& world, Settings settings);

  void input(engine::World& world) override;

  Outcome outcome() const { return outcome_; }
  std::string outcomeText() const;
  double finishedAt() const { return finishedAt_; }
  const ProgressReport& report() const { return report_; }
  // Closes the report's last row (call once the run is over).
  void finish(engine::World& world);
  const AutoplayGoal& goal() const { return goal_; }
  int goalsStarted() const { return goalsStarted_; }

 private:
  struct Pursuit {
    double startedAt = 0;
    bool leaving = false;  // walking out of the spot first, to enter it afresh
    bool arrived = false;
    double arrivedAt = 0;
    bool harvestStarted = false;
    int tapsDone = 0;
    double nextTapAt = 0;
  };

  void look(engine::World& world, double now);
  bool playInterface(engine::World& world, double now);
  void handleHirePanel(engine::World& world, double now);
  void startGoal(double now);
  bool goalDone(double now) const;
  void pursue(engine::World& world, double now);
  bool reached(engine::Vec3 at) const;
  engine::Vec3 exitPoint(engine::Vec3 at) const;
  void watchForStall(double now);

  Settings settings_;
  SiteIndex index_;
  SiteView view_;
  bool haveView_ = false;
  GoalChooser chooser_;
  StickDriver stick_;
  ScreenTapper tapper_;
  ProgressReport report_;
  AutoplayGoal goal_;
  bool goalActive_ = false;
  Pursuit pursuit_;
  int goalsStarted_ = 0;
  std::uint64_t frames_ = 0;
  double lastLookAt_ = 0;
  double nextInterfaceTapAt_ = 0;
  Outcome outcome_ = Outcome::Playing;
  double finishedAt_ = 0;
  // For the stall: when something last changed, and what it was then.
  double changedAt_ = 0;
  double lastWallet_ = -1, lastUncollected_ = -1;
  int lastPurchases_ = -1;
  std::size_t lastCarried_ = 0;
};

}  // namespace Generic
