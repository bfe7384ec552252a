#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class SqliteCheckpointer;

// Preferences in an SQLite file, <folder>/prefs.sqlite3, in WAL mode. Every write is its own committed
// transaction at synchronous=NORMAL, and a grouped write is one transaction too: it survives the game
// being killed, and a power cut can lose at most the last few writes, never tear one. The WAL is
// checkpointed back into the file on a background connection, off the game's frame; save() does a
// last full checkpoint. Reads are answered from a copy of the values in memory, read at open and
// changed with every write that commits, so a read never waits for SQLite; the store must be the
// only writer of its file while it is open.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  struct Settings {
    // Backups made of a sound file when it is opened, before anything is written (see SaveBackups);
    // 0 makes none.
    int keepBackups = 0;
    // Grouped writes at synchronous=FULL: safe against a power cut too, but a few milliseconds of
    // waiting for the disk on every one (the comparison figure of the preferences benchmark).
    bool durableGroups = false;
    // Checkpoints on a background connection; false leaves SQLite's automatic one, which runs
    // inside the write that crosses the threshold.
    bool checkpointInBackground = true;
    // WAL pages (of 4 KiB) that start a checkpoint.
    int checkpointPages = 256;
  };

  // Opens <directory>/prefs.sqlite3, creating the folder and the file as needed. Never stops the game,
  // and every problem is one error line:
  // - a damaged file (not a database, integrity check fails, wrong table layout) is moved aside to
  //   prefs.sqlite3.damaged-YYYYMMDD-HHMMSS (its -wal, -shm and -journal files too), and the newest
  //   backup that is sound is restored in its place; only without one the store starts empty;
  // - if the folder or the file cannot be written, what can be read (the file, or else its newest
  //   sound backup) is copied into a MemoryPreferenceStore, returned instead: the game plays on,
  //   and nothing it writes is kept.
  static std::shared_ptr<PreferenceStore> open(const std::filesystem::path& directory);
  static std::shared_ptr<PreferenceStore> open(const std::filesystem::path& directory,
                                               const Settings& settings);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::filesystem::path& file() const { return file_; }

  bool hasKey(std::string_view key) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void save() override;
  std::vector<PreferenceWrite> values() override;
  bool replaceAll(const std::vector<PreferenceWrite>& writes) override;

  // Checkpoints the background connection has done (tests and benchmarks); 0 without one.
  long backgroundCheckpoints() const;

 protected:
  std::optional<PreferenceValue> readValue(std::string_view key) override;
  void writeValue(std::string_view key, PreferenceValue value) override;
  void writeText(std::string_view key, std::string_view text) override;
  void writeValues(const std::vector<PreferenceWrite>& writes) override;

 private:
  struct Connection;
  enum class Statement;

  SqlitePreferenceStore(std::unique_ptr<Connection> connection, std::filesystem::path file,
                        const Settings& settings);

  bool upsert(std::string_view key, const PreferenceValue& value);
  bool upsertText(std::string_view key, std::string_view text);
  void remember(std::string_view key, const PreferenceValue& value);
  void loadValues();
  bool run(Statement statement);
  // Runs `writes` between BEGIN and COMMIT, rolling back if any fails; false then.
  bool transaction(const std::vector<PreferenceWrite>& writes, bool deleteEverythingFirst);
  void logFailure(std::string_view what);

  std::unique_ptr<Connection> connection_;
  std::filesystem::path file_;
  Settings settings_;
  Values values_;                                     // what the file holds
  std::unique_ptr<SqliteCheckpointer> checkpointer_;  // after connection_: stopped before it closes
};

}  // namespace engine
