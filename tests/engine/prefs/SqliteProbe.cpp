/*
 * Opens its own SQLite connection to a file and runs SQL on it, turning SQLite failures into
 * exceptions that carry the message.
 */
#include "tests/engine/prefs/SqliteProbe.h"

#include <sqlite3.h>

#include <stdexcept>

namespace engine::test {

SqliteProbe::SqliteProbe(const std::filesystem::path& file) {
  // The create flag lets a test build a database from nothing, as the wrong-layout case does.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open " + file.string() + ": " + sqlite3_errmsg(db_));
}

SqliteProbe::~SqliteProbe() { sqlite3_close_v2(db_); }

std::string SqliteProbe::text(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
  std::string answer;
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  if (code == SQLITE_ROW) {
    const unsigned char* column = sqlite3_column_text(statement, 0);
    // An SQL NULL comes back as a null pointer and leaves the answer empty, the same as no row.
    if (column) answer = reinterpret_cast<const char*>(column);
  }
  // Copied before the finalize, since later calls on the connection may replace the message.
  std::string error = sqlite3_errmsg(db_);
  sqlite3_finalize(statement);
  if (code != SQLITE_ROW && code != SQLITE_DONE) throw std::runtime_error(sql + ": " + error);
  return answer;
}

void SqliteProbe::exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // The message is copied into the string before SQLite's buffer is freed.
    std::string message = sql + ": " + (error ? error : "?");
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

}  // namespace engine::test
