/*
 * Writes events as text lines to a stream it owns, until the first failure. record and flush both
 * end in checkStream, which sets failed_ for good, so the error is logged once and later calls do
 * nothing.
 */
#include "engine/input/InputRecorder.h"

#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<InputRecorder> InputRecorder::open(const std::filesystem::path& file, std::string& error) {
  auto out = std::make_unique<std::ofstream>(file, std::ios::out | std::ios::trunc);
  if (!*out) {
    error = "cannot write input recording " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<InputRecorder>(std::move(out), file.string());
}

InputRecorder::InputRecorder(std::unique_ptr<std::ostream> out, std::string name)
    : out_(std::move(out)), name_(std::move(name)) {}

// Pushes out events recorded since the last frame start.
InputRecorder::~InputRecorder() { flush(); }

void InputRecorder::record(std::uint64_t frame, const InputEvent& event) {
  if (failed_) return;
  *out_ << inputEventToJsonLine(frame, event) << '\n';
  ++count_;
  checkStream();
}

void InputRecorder::flush() {
  if (failed_) return;
  // Buffered lines may fail only when they are pushed out, hence the second check.
  out_->flush();
  checkStream();
}

void InputRecorder::checkStream() {
  if (*out_) return;
  failed_ = true;
  Log::error("input recording " + name_ + ": write failed, recording stopped after " +
             std::to_string(count_) + " events");
}

}  // namespace engine
