#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine::test {

// A second, independent connection to a preferences file, to look at it from outside the store.
class SqliteProbe {
 public:
  explicit SqliteProbe(const std::filesystem::path& file);
  ~SqliteProbe();
  SqliteProbe(const SqliteProbe&) = delete;
  SqliteProbe& operator=(const SqliteProbe&) = delete;

  // First column of the first row as text, "" when there is no row; throws on an SQL error.
  std::string text(const std::string& sql);
  // Runs statements that answer no rows; throws on an SQL error.
  void exec(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace engine::test
