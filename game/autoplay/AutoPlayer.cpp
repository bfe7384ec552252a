/*
 * Plays the game by itself through taps and joystick movement. At intervals of kLookEveryFrames it
 * reads the world into a view; in each frame of play, interface demands come first, and otherwise
 * the current goal is pursued or, once done, replaced by a newly chosen one. A goal's progress
 * lives in pursuit_, which startGoal resets, and its phases run in order: leave the spot if
 * needed, walk there, stand still until goalDone is true. The run ends when look finds the last
 * unlock or a stall, after which input starts nothing new.
 */
#include "game/autoplay/AutoPlayer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {

constexpr double kInterfaceTapGap = 1.0;  // seconds between taps on the tap-to-continue panel
constexpr double kPanelTapGap = 0.7;      // between taps on the hire panel (each press plays 0.2 s)

float distanceXZ(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

AutoPlayer& AutoPlayer::install(engine::World& world, Settings settings) {
  engine::Input::of(world);
  return world.addSystem<AutoPlayer>(settings);
}

std::string AutoPlayer::outcomeText() const {
  switch (outcome_) {
    case Outcome::LastUnlock:
      return "last unlock";
    case Outcome::Stalled:
      return "stall (nothing changed for " + std::to_string(static_cast<int>(settings_.stallSeconds)) + " s)";
    case Outcome::Playing:
      break;
  }
  return "time limit";
}

void AutoPlayer::input(engine::World& world) {
  ++frames_;
  // Runs ahead of the early returns, so the tapper is still updated after the run has ended or
  // while the index can't be refreshed.
  tapper_.update(world);
  const double now = world.time().time();
  if (outcome_ != Outcome::Playing || !index_.refresh(world)) {
    stick_.release(world);
    haveView_ = false;
    return;
  }
  if (!haveView_ || frames_ % kLookEveryFrames == 0) look(world, now);
  if (outcome_ != Outcome::Playing) {
    stick_.release(world);
    return;
  }
  if (playInterface(world, now)) return;
  if (!goalActive_ || goalDone(now)) {
    goal_ = chooser_.choose(view_, now);
    startGoal(now);
  }
  pursue(world, now);
}

void AutoPlayer::finish(engine::World& world) {
  if (haveView_) report_.finish(view_, world.time().time());
}

void AutoPlayer::look(engine::World& world, double now) {
  if (!view_.read(world, index_)) return;
  const bool idle = goalActive_ && goal_.kind == GoalKind::Wait && pursuit_.arrived;
  report_.observe(view_, now, haveView_ ? now - lastLookAt_ : 0.0, idle);
  haveView_ = true;
  lastLookAt_ = now;
  watchForStall(now);
  // Tested after the stall check, so that a look meeting both conditions counts as the last
  // unlock.
  if (view_.progress.complete()) {
    outcome_ = Outcome::LastUnlock;
    finishedAt_ = now;
  }
}

// Whatever the interface asks for comes before walking: the tap-to-continue panel, the hire panel,
// and a character the game is leading through a harvest.
bool AutoPlayer::playInterface(engine::World& world, double now) {
  if (view_.tapToContinue) {
    stick_.release(world);
    if (!tapper_.busy() && now >= nextInterfaceTapAt_) {
      tapper_.tap(world, {view_.screenSize.x * 0.5f, view_.screenSize.y * 0.75f});
      nextInterfaceTapAt_ = now + kInterfaceTapGap;
    }
    return true;
  }
  if (view_.hirePanelOpen) {
    stick_.release(world);
    handleHirePanel(world, now);
    return true;
  }
  const MainCharacterCotroller* player = index_.manager->player_main.get();
  if (!player->playerMovement) {
    stick_.release(world);
    // Losing control of the character is taken as the sign that the harvest began; goalDone then
    // ends the goal once control returns and this function lets the frame through.
    if (goalActive_ && goal_.kind == GoalKind::Harvest) pursuit_.harvestStarted = true;
    return true;
  }
  return false;
}

// Presses the wanted row's button once it lights up, then the close button. A panel opened on the
// way somewhere else is closed at once.
void AutoPlayer::handleHirePanel(engine::World& world, double now) {
  if (!pursuit_.arrived) {
    pursuit_.arrived = true;
    pursuit_.arrivedAt = now;
  }
  if (tapper_.busy() || now < pursuit_.nextTapAt) return;
  if (goalActive_ && goal_.kind == GoalKind::Hire && pursuit_.tapsDone == 0) {
    for (const HireRowView& row : view_.hireRows)
      if (row.row == goal_.hireRow && row.buttonReady) {
        tapper_.tap(world, row.button);
        pursuit_.tapsDone = 1;
        pursuit_.nextTapAt = now + kPanelTapGap;
        return;
      }
    if (now - pursuit_.arrivedAt < 1.0) return;  // the row's button lights up a frame after opening
  }
  tapper_.tap(world, view_.hireCloseButton);
  // Lands on 2 or more, so the row press above can't follow a close tap within the same goal: 0
  // and 1 both become 2, and a repeated close tap makes 3.
  pursuit_.tapsDone = std::max(pursuit_.tapsDone, 1) + 1;
  pursuit_.nextTapAt = now + kPanelTapGap;
}

void AutoPlayer::startGoal(double now) {
  const engine::Vec3 at = index_.manager->player_main->transform().position();
  pursuit_ = Pursuit();
  pursuit_.startedAt = now;
  // When the goal asks to be entered from outside and the character already stands in the spot,
  // pursue first walks out and then back in.
  pursuit_.leaving = goal_.enterFromOutside && goal_.spot.reaches(at, view_.playerRadius);
  goalActive_ = true;
  ++goalsStarted_;
  if (settings_.logGoals) engine::Log::info("autoplay " + clockText(now) + ": " + goal_.describe());
}

bool AutoPlayer::goalDone(double now) const {
  if (!goalActive_) return true;
  const double since = now - pursuit_.startedAt;
  // Stays at -1 until arrival, so none of the tests on it below can pass on the way.
  const double there = pursuit_.arrived ? now - pursuit_.arrivedAt : -1.0;
  switch (goal_.kind) {
    case GoalKind::Tutorial:
      return !view_.tutorialStep || distanceXZ(view_.tutorialStep->centre, goal_.spot.centre) > 0.05f ||
             there > 4;
    case GoalKind::Buy: {
      bool padThere = false;
      for (const PadView& pad : view_.pads)
        padThere = padThere || distanceXZ(pad.spot.centre, goal_.spot.centre) < 0.05f;
      return !padThere || there > 5;
    }
    case GoalKind::Hire:
      return (pursuit_.tapsDone > 0 && !view_.hirePanelOpen) || there > 5;
    case GoalKind::Serve:
      return (view_.queue == 0 && !view_.serving) || view_.counterStaffed || there > 45;
    case GoalKind::Collect:
      // Stays for more than 0.6 s, then leaves as soon as no cash is left, or once 2 s have
      // passed.
      return there > 0.6 && (view_.uncollected <= 0 || there > 2);
    case GoalKind::Deliver:
    case GoalKind::Fetch:
    case GoalKind::Bin:
      return there > 0.25;
    case GoalKind::Harvest:
      return pursuit_.harvestStarted || there > 1.5;
    case GoalKind::Wait:
      return since > 1.5;
  }
  return true;
}

void AutoPlayer::pursue(engine::World& world, double now) {
  GameManager& manager = *index_.manager;
  const engine::Vec3 at = manager.player_main->transform().position();
  engine::Joystick* stick = manager.joystick ? manager.joystick->getComponent<engine::Joystick>() : nullptr;
  if (pursuit_.leaving) {
    // Leaving is tested with 0.3 added to the radius and arriving with 0.1 taken off, so a
    // character on the edge can't flip between the two. With a radius of 0.5 the tests use 0.8 and
    // 0.4.
    if (goal_.spot.reaches(at, view_.playerRadius + 0.3f)) {
      stick_.walk(world, stick, at, exitPoint(at), view_.stickCentre, now);
      return;
    }
    pursuit_.leaving = false;
  }
  if (!pursuit_.arrived && reached(at)) {
    pursuit_.arrived = true;
    pursuit_.arrivedAt = now;
  }
  if (pursuit_.arrived) {
    stick_.release(world);
    return;
  }
  // Checked only while walking to the spot, since the other phases return above, but the clock
  // includes time spent leaving. The spot is then avoided for kAvoidSeconds, so that the next
  // choice can differ.
  if (now - pursuit_.startedAt > kGoalTimeout) {
    chooser_.avoid(goal_.spot, now + kAvoidSeconds);
    goalActive_ = false;
    stick_.release(world);
    return;
  }
  stick_.walk(world, stick, at, goal_.spot.centre, view_.stickCentre, now);
}

// Far enough in for the volume to have noticed the character (a hair inside its edge), or, for the
// cash table, within its pick-up distance.
bool AutoPlayer::reached(engine::Vec3 at) const {
  if (goal_.kind == GoalKind::Collect) return distanceXZ(at, goal_.spot.centre) < view_.cashReach - 0.3f;
  return goal_.spot.reaches(at, view_.playerRadius - 0.1f);
}

engine::Vec3 AutoPlayer::exitPoint(engine::Vec3 at) const {
  engine::Vec3 away = at - goal_.spot.centre;
  away.y = 0;
  const float length = std::hypot(away.x, away.z);
  // At the centre itself there is no usable direction, so +x is taken instead of dividing by a
  // length near zero.
  away = length > 1e-3f ? away / length : engine::Vec3(1, 0, 0);
  // Halves of 1 and 2 put the target 3.2 from the centre.
  return goal_.spot.centre + away * (std::max(goal_.spot.half.x, goal_.spot.half.y) + 1.2f);
}

// A stall is a long time in which neither the money, nor the purchases, nor the stack changed.
void AutoPlayer::watchForStall(double now) {
  const int purchases = view_.progress.purchases();
  if (view_.wallet != lastWallet_ || view_.uncollected != lastUncollected_ || purchases != lastPurchases_ ||
      view_.carried.size() != lastCarried_) {
    // Any one difference restarts the clock and stores the whole snapshot. With stallSeconds at 60
    // and the last change at 100 s, the first look from 160 s on declares the stall.
    changedAt_ = now;
    lastWallet_ = view_.wallet;
    lastUncollected_ = view_.uncollected;
    lastPurchases_ = purchases;
    lastCarried_ = view_.carried.size();
  }
  if (now - changedAt_ >= settings_.stallSeconds) {
    outcome_ = Outcome::Stalled;
    finishedAt_ = now;
  }
}

}  // namespace Generic
