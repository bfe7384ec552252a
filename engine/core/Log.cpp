#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace engine {
namespace {

bool g_enabled = true;
Log::Sink g_sink;

// Lines waiting for standard error. Written out at every flush, at once for an error (so that a
// crash right after one still shows it), when it grows large, and at exit.
struct Pending {
  static constexpr std::size_t kFlushAtBytes = 64 * 1024;
  std::mutex mutex;
  std::string text;
  bool flushAtExit = false;
};

// Never destroyed: a line logged while the program exits still finds its buffer.
Pending& pending() {
  static Pending* lines = new Pending;
  return *lines;
}

void writeOut(Pending& lines) {
  if (lines.text.empty()) return;
  std::fwrite(lines.text.data(), 1, lines.text.size(), stderr);
  lines.text.clear();
}

}  // namespace

void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::info(std::string_view first, std::string_view second, std::string_view third) {
  if (!g_enabled) return;
  // A sink that logs again gets a buffer of its own, so the line it was handed stays intact.
  thread_local std::string joined;
  thread_local bool joining = false;
  std::string nested;
  std::string& line = joining ? nested : joined;
  line.assign(first).append(second).append(third);
  const bool outermost = !joining;
  joining = true;
  write(LogLevel::Info, line);
  if (outermost) joining = false;
}
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, std::string_view message) {
  if (!g_enabled) return;
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  Pending& lines = pending();
  std::lock_guard lock(lines.mutex);
  if (!lines.flushAtExit) {
    std::atexit(&Log::flush);
    lines.flushAtExit = true;
  }
  lines.text.append("[").append(levelName(level)).append("] ").append(message).append("\n");
  if (level == LogLevel::Error || lines.text.size() >= Pending::kFlushAtBytes) writeOut(lines);
}

void Log::flush() {
  Pending& lines = pending();
  std::lock_guard lock(lines.mutex);
  writeOut(lines);
}

void Log::setEnabled(bool enabled) { g_enabled = enabled; }
bool Log::enabled() { return g_enabled; }

Log::Sink Log::setSink(Sink sink) {
  Sink previous = std::move(g_sink);
  g_sink = std::move(sink);
  return previous;
}

const char* Log::levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

LogCapture::LogCapture() {
  previous_ = Log::setSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view fragment) const {
  for (const Line& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::count(LogLevel level) const {
  int n = 0;
  for (const Line& line : lines_)
    if (line.level == level) ++n;
  return n;
}

}  // namespace engine
