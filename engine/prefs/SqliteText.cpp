/*
 * Copies SQLite results into strings that outlive their statement, and shortens an integrity-check
 * answer to fit a log line.
 */
#include "engine/prefs/SqliteText.h"

#include <sqlite3.h>

#include <sstream>
#include <vector>

namespace engine {

std::string sqliteColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return {};
  // The byte count is asked for after the text, since fetching the text may convert the value and
  // change its size.
  return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column));
}

int sqliteFirstText(sqlite3* db, const char* sql, std::string& answer) {
  answer.clear();
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) answer = sqliteColumnText(statement, 0);
    // No row is success too: the answer stays empty, which is how inspect() learns that 'prefs'
    // does not exist.
    if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return code;
}

std::string sqliteIntegrityProblems(const std::string& answer) {
  std::vector<std::string> lines;
  std::istringstream in(answer);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  if (lines.empty()) return answer;
  // A leading "***" line is only a heading, so the first problem is kept with it: a heading and
  // three problems end in "(and 2 more)".
  const std::size_t kept = lines.size() > 1 && lines[0].rfind("***", 0) == 0 ? 2 : 1;
  std::string text = lines[0];
  for (std::size_t i = 1; i < kept; ++i) text += " " + lines[i];
  if (lines.size() > kept) text += " (and " + std::to_string(lines.size() - kept) + " more)";
  return text;
}

}  // namespace engine
