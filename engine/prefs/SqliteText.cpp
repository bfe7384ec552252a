/*
 * Copies SQLite text results into strings the caller owns; the one-shot query prepares, steps once
 * and finalizes, reading its row through the column helper.
 */
#include "engine/prefs/SqliteText.h"

#include <sqlite3.h>

namespace engine {

std::string sqliteColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return {};
  // Asked for after the text, the byte count measures that same UTF-8 form and keeps embedded zero
  // bytes.
  return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column));
}

int sqliteFirstText(sqlite3* db, const char* sql, std::string& answer) {
  answer.clear();
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) answer = sqliteColumnText(statement, 0);
    if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return code;
}

}  // namespace engine
