#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Moves a preferences file's WAL back into the file on a thread of its own, with a connection of
// its own, so that the game's writes never wait for the disk. SQLite's automatic checkpoint would
// run inside the one commit that crosses the threshold, on the main thread, and stall that frame.
//
// The writing connection reports each commit's WAL length (through SQLite's WAL hook); once
// `threshold` pages were written since the last checkpoint, the thread copies them back (a passive
// checkpoint: it never waits for or blocks a writer), and again at once for pages committed
// meanwhile. A write that finds everything copied back starts the WAL from its beginning again, so
// the file stays small as long as the writes pause now and then (the game writes at most a few times
// a frame). Writes that never pause are the one case where the writer checkpoints itself, once the
// WAL passes 16 MiB.
class SqliteCheckpointer {
 public:
  // Null when the file cannot be opened for checkpoints; the caller then keeps SQLite's automatic one.
  static std::unique_ptr<SqliteCheckpointer> start(const std::filesystem::path& file, int threshold);
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  // Installs the WAL hook on the writing connection (and turns its automatic checkpoint off).
  void watch(sqlite3* writer);
  // Keeps the thread from checkpointing while the returned lock lives (for the writer's own
  // checkpoint at a save point).
  std::unique_lock<std::mutex> hold() { return std::unique_lock(checkpointing_); }
  // Checkpoints that copied the WAL back so far (tests and benchmarks).
  long checkpoints() const;

 private:
  SqliteCheckpointer(sqlite3* connection, int threshold);
  static int onCommit(void* self, sqlite3* writer, const char* database, int walPages);
  bool due() const;  // with mutex_ held
  void run();
  bool checkpoint();  // false when nothing could be checkpointed

  sqlite3* connection_;
  const int threshold_;
  std::mutex checkpointing_;  // held while a checkpoint runs
  mutable std::mutex mutex_;  // guards the fields below
  std::condition_variable wake_;
  int walPages_ = 0;           // the WAL's length after the last commit
  int pagesAtCheckpoint_ = 0;  // its length when the last checkpoint began
  bool stopping_ = false;
  long checkpoints_ = 0;
  std::thread thread_;
};

}  // namespace engine
