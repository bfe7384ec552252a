#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Texts read back from SQLite, shared by the store and the read-only file reader.

// Column `column` of the statement's current row as text, byte for byte ("" for NULL).
std::string sqliteColumnText(sqlite3_stmt* statement, int column);

// Runs `sql`, a statement that answers at most one row, and keeps its first column as text in
// `answer` ("" when it answers no row). Returns SQLITE_OK once it ran, else SQLite's error code.
int sqliteFirstText(sqlite3* db, const char* sql, std::string& answer);

// An integrity check's answer as one line for the log: it lists a problem a line (after a
// "*** in database main ***" heading), often dozens of them; the heading and the first problem are
// kept, and the rest counted ("... (and 24 more)").
std::string sqliteIntegrityProblems(const std::string& answer);

}  // namespace engine
