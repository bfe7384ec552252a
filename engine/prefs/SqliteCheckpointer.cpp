#include "engine/prefs/SqliteCheckpointer.h"

#include <sqlite3.h>

namespace engine {

namespace {
constexpr int kBusyTimeoutMs = 2000;
}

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

// Runs on the writer's thread after each commit: only notes the size and wakes the thread.
int SqliteCheckpointer::onCommit(void* self, sqlite3*, const char*, int walPages) {
  auto* checkpointer = static_cast<SqliteCheckpointer*>(self);
  bool wake = false;
  {
    std::lock_guard lock(checkpointer->mutex_);
    checkpointer->walPages_ = walPages;
    wake = checkpointer->due();
  }
  if (wake) checkpointer->wake_.notify_one();
  return SQLITE_OK;
}

void SqliteCheckpointer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || due(); });
    if (stopping_) return;
    pagesAtCheckpoint_ = walPages_;
    lock.unlock();
    {
      std::lock_guard busy(checkpointing_);
      // A passive checkpoint copies what no reader still needs; what is left goes next time.
      sqlite3_wal_checkpoint_v2(connection_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    lock.lock();
    ++checkpoints_;
  }
}

}  // namespace engine
