/*
 * Plays or records a workshop round and tallies goods by comparing counts between frames. Both
 * startReplay and record attach the input before they load the scene, so it is in place from the
 * first frame. After that playUntil steps the world and shows the ledger each frame, and the
 * ledger adds up the rises and falls since the frame before.
 */
#include "tests/game/workshop/support/WorkshopRound.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "game/workshop/containers/DropMachine.h"
#include "game/workshop/containers/MachineStack.h"
#include "game/workshop/containers/Stack.h"
#include "game/workshop/level/LevelMangement.h"
#include "game/workshop/player/PlayerContainerItem.h"
#include "game/workshop/points/LogHolder.h"

namespace workshop::test {

namespace {

namespace fs = std::filesystem;

fs::path recordingPath(const std::string& file) {
  // Recordings sit in the source tree beside the assets, so the file that record writes is the one
  // startReplay reads.
  return fs::path(WOOLWOOD_SOURCE_ASSETS).parent_path() / "tests" / "game" / "workshop" / "replays" / file;
}

template <class T>
T& componentOf(engine::World& world, const char* path) {
  engine::GameObject* object = world.find(path);
  T* found = object ? object->getComponent<T>() : nullptr;
  if (!found) throw std::runtime_error(std::string("no such component on ") + path);
  return *found;
}

// Counts movement one way only: rise(3, 4) is 1 and rise(4, 3) is 0, so swapping the arguments
// counts falls instead.
int rise(int from, int to) { return std::max(0, to - from); }

}  // namespace

GoodsLedger::Counts GoodsLedger::read(engine::World& world) {
  Counts now;
  now.pile = componentOf<Stack>(world, "LogPile").CurrentNumberOfitems;
  now.saw = componentOf<DropMachine>(world, "SawBench").CurrentNumberOfItemsHere;
  now.belt = componentOf<MachineStack>(world, "SawBench/Output").CurrentNumberOfitems;
  now.arms = componentOf<PlayerContainerItem>(world, "Player").tables;
  now.balance = LevelMangement::instance ? LevelMangement::instance->BankBalance : 0;
  for (int i = 0; i < kHolderCount; ++i) now.held[i] = componentOf<LogHolder>(world, kHolders[i]).holding();
  return now;
}

void GoodsLedger::watch(engine::World& world) {
  const Counts now = read(world);
  // The first call only stores a baseline. Without this a starting balance of 100 would be tallied
  // as 100 collected.
  if (primed_) {
    logsTaken += rise(now.pile, was_.pile);
    logsIntoTheSaw += rise(was_.saw, now.saw);
    tablesMade += rise(was_.belt, now.belt);
    tablesOffTheBelt += rise(now.belt, was_.belt);
    tablesIntoTheArms += rise(was_.arms, now.arms);
    tablesOutOfTheArms += rise(now.arms, was_.arms);
    // Payments do not lower this total: a balance going from 100 to 300 and later back to 100 adds
    // 200.
    collected += rise(was_.balance, now.balance);
    for (int i = 0; i < kHolderCount; ++i) {
      if (now.held[i] && !was_.held[i]) ++picked_[i];
      if (!now.held[i] && was_.held[i]) ++putDown_[i];
    }
  }
  primed_ = true;
  was_ = now;
}

// Compares as std::string because == on two char pointers would compare addresses. An unknown name
// throws, so the arrays are never indexed out of range.
int GoodsLedger::index(const char* holder) {
  for (int i = 0; i < kHolderCount; ++i)
    if (std::string(kHolders[i]) == holder) return i;
  throw std::runtime_error(std::string("no holder ") + holder);
}

void WorkshopRound::startReplay() {
  std::string error;
  auto replay = engine::InputReplay::load(recordingPath(recording_), error);
  ASSERT_TRUE(replay) << error;
  engine::Input::of(world).replayFrom(std::move(replay));
  load();
}

void WorkshopRound::record(const std::function<void(WorkshopPilot&)>& play) {
  std::string error;
  auto recorder = engine::InputRecorder::open(recordingPath(recording_), error);
  ASSERT_TRUE(recorder) << error;
  engine::Input::of(world).recordTo(std::move(recorder));
  load();
  // Needs the loaded scene, since the pilot keeps a reference to this player's transform.
  WorkshopPilot pilot(world, object("Player").transform());
  play(pilot);
  std::printf("recorded %.2f s of play\n", world.time().time());
}

// The end is a point in game time, not a duration. The condition is tested before each frame, so
// nothing is played if it already holds, and an empty one is skipped because calling it would
// throw.
void WorkshopRound::playUntil(double end, const std::function<bool()>& done) {
  while (world.time().time() < end && !(done && done())) {
    world.step(engine::Time::kHeadlessStep);
    ledger.watch(world);
  }
}

}  // namespace workshop::test
