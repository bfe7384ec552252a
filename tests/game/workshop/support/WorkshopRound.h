#pragma once

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "tests/game/workshop/support/WorkshopPilot.h"
#include "tests/game/workshop/support/WorkshopScene.h"

namespace workshop::test {

// What went in and out of the character's hands and the saw, frame by frame, in a whole round:
// logs out of the pile and into the saw, tables ready on the saw's belt and taken off it, tables
// leaving the arms, each product holder's item shown (picked up) and hidden (put down), money
// collected. A round that loses or doubles an item shows it here.
class GoodsLedger {
 public:
  static constexpr const char* kHolders[] = {
      "Player/LogHolder",   "Player/WoolHolder",   "Player/StoneHolder",  "Player/CoalHolder",
      "Player/TableHolder", "Player/TshirtHolder", "Player/StatueHolder", "Player/PipeHolder"};
  static constexpr int kHolderCount = 8;

  int logsTaken = 0, logsIntoTheSaw = 0;
  int tablesMade = 0, tablesOffTheBelt = 0;
  int tablesIntoTheArms = 0, tablesOutOfTheArms = 0;
  int collected = 0;

  // Reads the counts of the Workshop scene's pile, saw, belt, arms, holders and balance.
  void watch(engine::World& world);
  int pickedOf(const char* holder) const { return picked_[index(holder)]; }
  int putDownOf(const char* holder) const { return putDown_[index(holder)]; }

 private:
  struct Counts {
    int pile = 0, saw = 0, belt = 0, arms = 0, balance = 0;
    bool held[kHolderCount] = {};
  };
  static Counts read(engine::World& world);
  static int index(const char* holder);

  bool primed_ = false;
  Counts was_;
  int picked_[kHolderCount] = {};
  int putDown_[kHolderCount] = {};
};

// A workshop round played from a finger-on-the-stick recording kept in this folder's replays/.
class WorkshopRound : public WorkshopScene {
 protected:
  explicit WorkshopRound(std::string recording) : recording_(std::move(recording)) {}

  // Loads the scene with the recording playing back blind.
  void startReplay();
  // Loads the scene and records the route the pilot plays (run after changing the scene).
  void record(const std::function<void(WorkshopPilot&)>& play);
  // Plays frames up to game time `end` (or until `done`), the ledger watching each.
  void playUntil(double end, const std::function<bool()>& done = {});

  GoodsLedger ledger;

 private:
  std::string recording_;
};

}  // namespace workshop::test
