#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class Input;

// A recorded input session (see InputRecorder) played back frame by frame: attached with
// Input::replayFrom, it feeds each event at the start of the frame it was recorded for, so a
// headless run sees exactly the input of the recorded one.
class InputReplay {
 public:
  struct Entry {
    std::uint64_t frame = 0;
    InputEvent event;
  };

  // The most pointers a recording may hold down at once: a hand has ten fingers. Every pointer held
  // costs the input model work each frame, so a recording that holds thousands is refused.
  static constexpr std::size_t kMostHeldPointers = 10;

  // Reads a whole recording. A fault gives null and a one-line `error` "FILE:LINE: reason".
  static std::unique_ptr<InputReplay> load(const std::filesystem::path& file, std::string& error);
  // As load, from a stream; `sourceName` stands for the file in messages. Blank lines are skipped;
  // frames must never go back.
  static std::unique_ptr<InputReplay> parse(std::istream& in, const std::string& sourceName,
                                            std::string& error);
  explicit InputReplay(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  // Feeds every event due at or before `frame` that has not been fed yet, in recorded order.
  void feedFrame(Input& input, std::uint64_t frame);
  bool finished() const { return next_ >= entries_.size(); }
  // The frame of the last recorded event (0 for an empty recording).
  std::uint64_t lastFrame() const { return entries_.empty() ? 0 : entries_.back().frame; }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
};

}  // namespace engine
