#include "engine/prefs/SqliteFileReader.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <system_error>

#include "engine/prefs/SqliteText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Outcome = SqliteFileReader::Outcome;
using Result = SqliteFileReader::Result;

// A URI for sqlite3_open_v2 with SQLITE_OPEN_URI: the characters URIs reserve are escaped.
std::string fileUri(const fs::path& file, const char* parameters) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + parameters;
}

Result failed(Outcome outcome, std::string reason) {
  Result result;
  result.outcome = outcome;
  result.reason = std::move(reason);
  return result;
}

Outcome outcomeOf(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Damaged : Outcome::Unreadable;
}

class Reading {
 public:
  ~Reading() { sqlite3_close_v2(db_); }

  Result run(const std::string& uri, int flags) {
    int code = sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) return fail(code);
    std::string answer;
    if ((code = sqliteFirstText(db_, "PRAGMA integrity_check", answer)) != SQLITE_OK) return fail(code);
    if (answer != "ok")
      return failed(Outcome::Damaged, "integrity check: " + sqliteIntegrityProblems(answer));
    if ((code = sqliteFirstText(db_, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", answer)) !=
        SQLITE_OK)
      return fail(code);
    if (answer.empty()) return Result{Outcome::Read, {}, {}};  // a file that was never written
    if (answer != "table") return failed(Outcome::Damaged, "wrong table layout: 'prefs' is a " + answer);
    return readAll();
  }

 private:
  Result fail(int code) { return failed(outcomeOf(code), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)); }

  Result readAll() {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT key, int_value, str_value FROM prefs ORDER BY key", -1,
                                  &statement, nullptr);
    if (code != SQLITE_OK) {
      // The table is there but its columns are not: not a layout this game wrote.
      Result result = failed(code == SQLITE_ERROR ? Outcome::Damaged : outcomeOf(code),
                             std::string("wrong table layout: ") + sqlite3_errmsg(db_));
      sqlite3_finalize(statement);
      return result;
    }
    Result result;
    result.outcome = Outcome::Read;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
      PreferenceWrite entry{sqliteColumnText(statement, 0), 0};
      if (sqlite3_column_type(statement, 1) != SQLITE_NULL)
        entry.value = sqlite3_column_int(statement, 1);
      else
        entry.value = sqliteColumnText(statement, 2);
      result.values.push_back(std::move(entry));
    }
    if (code != SQLITE_DONE) result = fail(code);
    sqlite3_finalize(statement);
    return result;
  }

  sqlite3* db_ = nullptr;
};

fs::path withSuffix(const fs::path& file, const char* suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// The file and its WAL, copied into a private folder and read there, where SQLite may write the
// WAL index it needs. The copy is removed afterwards.
Result readFromCopy(const fs::path& file) {
  std::string pattern = (fs::temp_directory_path() / "woolwood-save-copy-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return failed(Outcome::Unreadable, "no private folder to copy it into");
  const fs::path folder = pattern;
  const fs::path copy = folder / file.filename();
  std::error_code code;
  fs::copy_file(file, copy, code);
  if (!code) fs::copy_file(withSuffix(file, "-wal"), withSuffix(copy, "-wal"), code);
  Result result = code ? failed(Outcome::Unreadable, "cannot copy it: " + code.message())
                       : Reading().run(fileUri(copy, "mode=rw"), SQLITE_OPEN_READWRITE);
  fs::remove_all(folder, code);
  return result;
}

}  // namespace

Result SqliteFileReader::read(const fs::path& file) {
  std::error_code code;
  if (!fs::exists(file, code)) return failed(Outcome::Missing, "no such file");
  const fs::path wal = withSuffix(file, "-wal");
  const bool walHoldsWrites = fs::exists(wal, code) && fs::file_size(wal, code) > 0;
  // Without a WAL the file is all there is, and "immutable" reads it without creating the WAL
  // and index files a read-only connection would otherwise leave beside it.
  if (!walHoldsWrites) return Reading().run(fileUri(file, "immutable=1"), SQLITE_OPEN_READONLY);
  Result inPlace = Reading().run(fileUri(file, "mode=ro"), SQLITE_OPEN_READONLY);
  if (inPlace.outcome != Outcome::Unreadable) return inPlace;
  return readFromCopy(file);
}

}  // namespace engine
