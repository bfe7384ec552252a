#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/input/InputEvent.h"

namespace engine {

// Writes every input event of a session, with the frame that applies it, as JSON Lines (one event
// per line, see inputEventToJsonLine). Attached with Input::recordTo; played back by InputReplay,
// so that a play-through can be reproduced exactly in a headless run.
class InputRecorder {
 public:
  // Creates or empties `file`; null, with `error` naming the file, when it cannot be written.
  static std::unique_ptr<InputRecorder> open(const std::filesystem::path& file, std::string& error);
  // Writes to any stream (tests); `name` is used in messages.
  InputRecorder(std::unique_ptr<std::ostream> out, std::string name);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  void record(std::uint64_t frame, const InputEvent& event);
  // Pushes written lines to the file (the input model does so at every frame start).
  void flush();
  std::size_t eventCount() const { return count_; }
  const std::string& name() const { return name_; }

 private:
  void checkStream();

  std::unique_ptr<std::ostream> out_;
  std::string name_;
  std::size_t count_ = 0;
  bool failed_ = false;
};

}  // namespace engine
