/*
 * Loads a whole recording up front and then hands its events to the input model frame by frame.
 * parse refuses the recording at the first bad line, so a fault shows before anything is played.
 * It also ensures that frames never go back, which lets feedFrame walk the entries with the single
 * cursor next_.
 */
#include "engine/input/InputReplay.h"

#include <cstring>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"

namespace engine {
namespace {

// The carriage return is included so that an empty line with Windows line ends counts as blank.
bool isBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

// Keeps `held` as the pointers that are down after `event`; false when one more would go down
// than a hand can hold.
bool followHeldPointers(const InputEvent& event, std::set<int>& held) {
  if (event.kind == InputEventKind::PointerUp) held.erase(event.pointer);
  // A repeated down of a held pointer is a move to the input model, so it adds nothing to the
  // count.
  if (event.kind != InputEventKind::PointerDown || held.count(event.pointer)) return true;
  // The eleventh pointer is refused without being inserted, so the caller's message still gives 10
  // others.
  if (held.size() >= InputReplay::kMostHeldPointers) return false;
  held.insert(event.pointer);
  return true;
}

}  // namespace

std::unique_ptr<InputReplay> InputReplay::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read input replay " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return parse(in, file.string(), error);
}

std::unique_ptr<InputReplay> InputReplay::parse(std::istream& in, const std::string& sourceName,
                                                std::string& error) {
  std::vector<Entry> entries;
  std::set<int> held;
  std::string text;
  // Blank lines are counted too, so the number matches what an editor shows.
  for (std::size_t lineNumber = 1; std::getline(in, text); ++lineNumber) {
    if (isBlank(text)) continue;
    const std::string where = sourceName + ":" + std::to_string(lineNumber) + ": ";
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (line.is_discarded()) {
      error = where + "not a JSON line";
      return nullptr;
    }
    Entry entry;
    std::string reason;
    if (!inputEventFromJson(line, entry.frame, entry.event, reason)) {
      error = where + reason;
      return nullptr;
    }
    // Equal frames are fine, as one frame can have several events.
    if (!entries.empty() && entry.frame < entries.back().frame) {
      error = where + "frame " + std::to_string(entry.frame) + " comes after frame " +
              std::to_string(entries.back().frame) + " (frames must not go back)";
      return nullptr;
    }
    if (!followHeldPointers(entry.event, held)) {
      error = where + "more than " + std::to_string(kMostHeldPointers) +
              " pointers held down at once (pointer " + std::to_string(entry.event.pointer) +
              " goes down while " + std::to_string(held.size()) + " others are)";
      return nullptr;
    }
    entries.push_back(entry);
  }
  return std::make_unique<InputReplay>(std::move(entries));
}

// Entries of earlier frames are due as well, so those numbered 0, or passed before the replay was
// attached, are fed at the first call instead of blocking the cursor.
void InputReplay::feedFrame(Input& input, std::uint64_t frame) {
  while (next_ < entries_.size() && entries_[next_].frame <= frame) input.feed(entries_[next_++].event);
}

}  // namespace engine
