#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

// Preferences in an SQLite file, <folder>/prefs.sqlite3, in WAL mode. Every write is its own committed
// transaction at synchronous=NORMAL: it survives the game being killed, and a power cut can lose at
// most the last few writes, never tear one. Grouped writes commit at synchronous=FULL. save()
// checkpoints the WAL back into the file.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens <directory>/prefs.sqlite3, creating the folder and the file as needed. Never stops the game:
  // - a damaged or unreadable file (not a database, integrity check fails, wrong table layout) is
  //   moved aside to prefs.sqlite3.damaged-YYYYMMDD-HHMMSS (its -wal, -shm and -journal files too),
  //   one error line says where, and the store starts empty;
  // - if no usable file can be had (read-only folder, file locked or read-only), one error line says
  //   why and a MemoryPreferenceStore is returned instead.
  static std::shared_ptr<PreferenceStore> open(const std::filesystem::path& directory);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::filesystem::path& file() const { return file_; }

  bool hasKey(std::string_view key) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void save() override;
  std::vector<std::pair<std::string, std::string>> entries() override;

 protected:
  std::optional<PreferenceValue> readValue(std::string_view key) override;
  void writeValue(std::string_view key, PreferenceValue value) override;
  void writeValues(const std::vector<PreferenceWrite>& writes) override;

 private:
  struct Connection;
  enum class Statement;

  SqlitePreferenceStore(std::unique_ptr<Connection> connection, std::filesystem::path file);

  bool upsert(std::string_view key, const PreferenceValue& value);
  bool run(Statement statement);
  void logFailure(std::string_view what);

  std::unique_ptr<Connection> connection_;
  std::filesystem::path file_;
};

}  // namespace engine
