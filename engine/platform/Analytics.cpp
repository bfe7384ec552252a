/*
 * Stamps each named event with the world's frame number, game time and real time, then passes it
 * to the debug log, to an open JSON Lines file and to an in-memory list. The list is what count()
 * searches, so it works whether or not a file is set. The output stream and logPath_ change
 * together in setLogFile, which may be called again to switch files or stop writing.
 */
#include "engine/platform/Analytics.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Analytics& Analytics::of(World& world) {
  if (Analytics* existing = world.system<Analytics>()) return *existing;
  return world.addSystem<Analytics>(world);
}

void Analytics::sendDesignEvent(std::string_view name) {
  if (name.empty()) {
    Log::error("analytics: a design event needs a name");
    return;
  }
  const Time& time = world_.time();
  Event event{std::string(name), time.frameCount(), time.time(), time.realtimeSinceStartup()};
  Log::info("analytics: design event '" + event.name + "'");
  if (log_.is_open()) {
    const nlohmann::json line = {
        {"event", event.name}, {"frame", event.frame}, {"time", event.time}, {"realtime", event.realtime}};
    // Flushed per line, so a run that is killed keeps every event it sent.
    log_ << line.dump() << '\n' << std::flush;
    if (!log_) Log::error("analytics: writing to '" + logPath_ + "' failed");
  }
  // Comes last because the move empties event.name, which the log line and the JSON line above
  // still read.
  events_.push_back(std::move(event));
}

bool Analytics::setLogFile(const std::string& path) {
  std::string error;
  if (setLogFile(path, error)) return true;
  Log::error("analytics: " + error);
  return false;
}

bool Analytics::setLogFile(const std::string& path, std::string& error) {
  if (log_.is_open()) log_.close();
  log_.clear();
  // Cleared before the open, so a failed open leaves logFile() empty; the previous file is already
  // closed and stays closed.
  logPath_.clear();
  if (path.empty()) return true;
  log_.open(path, std::ios::out | std::ios::trunc);
  if (!log_.is_open()) {
    error = "cannot open log file '" + path + "': " + std::strerror(errno);
    return false;
  }
  logPath_ = path;
  return true;
}

int Analytics::count(std::string_view name) const {
  // Scans the whole list, so events dropped by clearEvents() no longer count.
  return static_cast<int>(
      std::count_if(events_.begin(), events_.end(), [&](const Event& e) { return e.name == name; }));
}

}  // namespace engine
