#include "engine/prefs/SqliteCheckpointer.h"

#include <sqlite3.h>

namespace engine {

namespace {
constexpr int kBusyTimeoutMs = 2000;
constexpr int kCatchUpRounds = 8;             // checkpoints in a row before waiting for the writer again
constexpr int kWriterCheckpointPages = 4096;  // 16 MiB of WAL
}  // namespace

std::unique_ptr<SqliteCheckpointer> SqliteCheckpointer::start(const std::filesystem::path& file,
                                                              int threshold) {
  sqlite3* connection = nullptr;
  const int code =
      sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_close_v2(connection);
    return nullptr;
  }
  sqlite3_busy_timeout(connection, kBusyTimeoutMs);
  // A connection learns that the file is in WAL mode on its first read; until then a checkpoint
  // through it does nothing at all.
  if (sqlite3_exec(connection, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    sqlite3_close_v2(connection);
    return nullptr;
  }
  // The writer's connection closes last and does the final checkpoint itself.
  sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return std::unique_ptr<SqliteCheckpointer>(new SqliteCheckpointer(connection, threshold));
}

SqliteCheckpointer::SqliteCheckpointer(sqlite3* connection, int threshold)
    : connection_(connection), threshold_(threshold), thread_([this] { run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close_v2(connection_);
}

void SqliteCheckpointer::watch(sqlite3* writer) {
  sqlite3_wal_hook(writer, &SqliteCheckpointer::onCommit, this);
}

long SqliteCheckpointer::checkpoints() const {
  std::lock_guard lock(mutex_);
  return checkpoints_;
}

bool SqliteCheckpointer::due() const {
  // Pages written since the last checkpoint: the WAL keeps its length until a write finds it all
  // copied back and starts it again from the beginning (then it is shorter than at the checkpoint).
  const int fresh = walPages_ >= pagesAtCheckpoint_ ? walPages_ - pagesAtCheckpoint_ : walPages_;
  return fresh >= threshold_;
}

// Runs on the writer's thread after each commit: notes the size and wakes the thread. Writes that
// never pause (a background checkpoint then never finds the WAL all copied back, so it never starts
// over) are the one case where the writer checkpoints itself, once the WAL has grown large.
int SqliteCheckpointer::onCommit(void* self, sqlite3* writer, const char*, int walPages) {
  auto* checkpointer = static_cast<SqliteCheckpointer*>(self);
  bool wake = false;
  {
    std::lock_guard lock(checkpointer->mutex_);
    checkpointer->walPages_ = walPages;
    wake = checkpointer->due();
  }
  if (wake) checkpointer->wake_.notify_one();
  if (walPages >= kWriterCheckpointPages) {
    std::unique_lock busy(checkpointer->checkpointing_, std::try_to_lock);
    if (busy) sqlite3_wal_checkpoint_v2(writer, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
  return SQLITE_OK;
}

void SqliteCheckpointer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || due(); });
    if (stopping_) return;
    // The WAL only starts over when a write finds every page of it copied back, so pages
    // committed while a checkpoint ran are copied right after it, in the writer's next pause.
    for (int round = 0; round < kCatchUpRounds && !stopping_; ++round) {
      const int target = walPages_;
      pagesAtCheckpoint_ = target;
      lock.unlock();
      const bool done = checkpoint();
      lock.lock();
      if (done) ++checkpoints_;
      if (walPages_ == target) break;  // nothing was committed meanwhile
    }
  }
}

bool SqliteCheckpointer::checkpoint() {
  std::lock_guard busy(checkpointing_);
  // A passive checkpoint copies what no reader still needs; it never waits for the writer.
  int walPages = -1;
  int copied = -1;
  const int code =
      sqlite3_wal_checkpoint_v2(connection_, "main", SQLITE_CHECKPOINT_PASSIVE, &walPages, &copied);
  return code == SQLITE_OK && walPages >= 0;
}

}  // namespace engine
