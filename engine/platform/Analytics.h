#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

// The analytics client: sends named design events ("new_user", "treeArea:Sub_tree_2_unlocked").
// Each event goes to the debug log, to the list tests read, and, when a log file is set, to that file
// as one JSON object per line: {"event": name, "frame": n, "time": game s, "realtime": real s}.
class Analytics : public WorldSystem {
 public:
  struct Event {
    std::string name;
    std::uint64_t frame;
    double time;      // game time
    double realtime;  // real time since start-up
  };

  explicit Analytics(World& world) : world_(world) {}
  // The world's analytics client, added on first use.
  static Analytics& of(World& world);

  // An empty name is refused with an error.
  void sendDesignEvent(std::string_view name);

  // Starts a new JSON Lines file at `path` (replacing one of that name); an empty path stops writing
  // to a file. False, with a logged error, when the file cannot be opened.
  bool setLogFile(const std::string& path);
  // As above, with the reason in `error` instead of the log.
  bool setLogFile(const std::string& path, std::string& error);
  const std::string& logFile() const { return logPath_; }

  const std::vector<Event>& events() const { return events_; }
  // How many times an event of this name was sent.
  int count(std::string_view name) const;
  void clearEvents() { events_.clear(); }

 private:
  World& world_;
  std::vector<Event> events_;
  std::string logPath_;
  std::ofstream log_;
};

}  // namespace engine
