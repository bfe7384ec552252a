#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/platform/HapticKind.h"

namespace engine {

// Haptic feedback requests. Desktop and headless runs have no haptic engine: every request is
// recorded (tests read the records) and, unless a gamepad took it as a rumble, written to the log.
// Each kind has its own rumble pattern; there is no fallback to one plain vibration.
class Haptics : public WorldSystem {
 public:
  // Strengths of a pad's two motors in [0, 1] and how long they run.
  struct Rumble {
    float lowFrequency = 0;
    float highFrequency = 0;
    double seconds = 0;
  };
  struct Record {
    HapticKind kind;
    std::uint64_t frame;
    double time;
    bool rumbled;  // a pad took it
  };
  // Set by the front end when a pad is attached; returns true if the pad rumbled.
  using RumbleHook = std::function<bool(HapticKind, const Rumble&)>;

  // The record list has its full room from the start: a pulse never allocates in the middle of play.
  explicit Haptics(World& world) : world_(world) { records_.reserve(kMaxRecords); }
  // The world's haptics service, added on first use.
  static Haptics& of(World& world);

  // Asks for feedback of `kind`. None does nothing; a value that is no kind is refused with an error.
  void play(HapticKind kind);
  static Rumble rumbleFor(HapticKind kind);

  void setRumbleHook(RumbleHook hook) { rumble_ = std::move(hook); }
  // The most recent pulses (at least the last kMaxRecords / 2), for tests and the debug log.
  static constexpr std::size_t kMaxRecords = 1024;
  const std::vector<Record>& records() const { return records_; }
  void clearRecords() { records_.clear(); }

 private:
  World& world_;
  RumbleHook rumble_;
  std::vector<Record> records_;
};

}  // namespace engine
