#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log. One global switch silences every level, errors included. Lines go to
// standard error by default, through a buffer: World::step flushes it at the end of every frame,
// error lines are written at once, and whatever is left goes out at exit.
// Tests install a capture sink to read lines back.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void info(std::string_view message);
  // A line of several pieces (a text and a name, say), joined in a buffer kept from line to line:
  // once the buffer has grown, such a line allocates nothing.
  static void info(std::string_view first, std::string_view second, std::string_view third = {});
  static void warning(std::string_view message);
  static void error(std::string_view message);
  static void write(LogLevel level, std::string_view message);
  // Writes the buffered lines to standard error.
  static void flush();

  static void setEnabled(bool enabled);
  static bool enabled();

  // Replaces where lines go; an empty sink restores standard error. Returns the previous sink.
  static Sink setSink(Sink sink);

  static const char* levelName(LogLevel level);
};

// Collects log lines for the lifetime of the object (tests), restoring the previous sink after.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  int count(LogLevel level) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::Sink previous_;
};

}  // namespace engine
