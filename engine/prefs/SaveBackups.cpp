#include "engine/prefs/SaveBackups.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/prefs/SqliteFileReader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = ".backup-";
constexpr const char* kPartial = ".partial";

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// Removes a file and the journal SQLite may have left beside it.
void removeWithJournal(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
  fs::remove(withSuffix(file, "-journal"), ignored);
}

// Copies every page of `source` into the new file `target` in one step; the target commits with a
// rollback journal at synchronous=FULL, so the copy is on the disk when this returns.
bool copyDatabase(sqlite3* source, const fs::path& target, std::string& error) {
  sqlite3* copy = nullptr;
  int code = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (backup) {
      code = sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
      if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    if (code == SQLITE_OK) code = sqlite3_errcode(copy);
  }
  if (code != SQLITE_OK) error = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(code);
  sqlite3_close_v2(copy);
  return code == SQLITE_OK;
}

}  // namespace

fs::path SaveBackups::backupName(long number) const {
  return withSuffix(file_, kMarker + std::to_string(number));
}

fs::path SaveBackups::partialName(long number) const { return withSuffix(backupName(number), kPartial); }

std::vector<std::pair<long, fs::path>> SaveBackups::numbered() const {
  std::vector<std::pair<long, fs::path>> found;
  const std::string prefix = file_.filename().string() + kMarker;
  std::error_code code;
  for (const fs::directory_entry& entry : fs::directory_iterator(file_.parent_path(), code)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const char* digits = name.data() + prefix.size();
    long number = 0;
    const auto [end, error] = std::from_chars(digits, name.data() + name.size(), number);
    if (error == std::errc() && end == name.data() + name.size() && number > 0)
      found.emplace_back(number, entry.path());
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return found;
}

std::vector<fs::path> SaveBackups::newestFirst() const {
  std::vector<fs::path> paths;
  for (auto& [number, path] : numbered()) paths.push_back(std::move(path));
  return paths;
}

bool SaveBackups::make(sqlite3* source, int keep, std::string& error) const {
  const std::vector<std::pair<long, fs::path>> existing = numbered();
  const long number = existing.empty() ? 1 : existing.front().first + 1;
  // A copy cut short by a kill, left by an earlier start, is of no use.
  std::error_code code;
  for (const fs::directory_entry& entry : fs::directory_iterator(file_.parent_path(), code)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(file_.filename().string() + kMarker, 0) == 0 &&
        (name.ends_with(kPartial) || name.ends_with(std::string(kPartial) + "-journal")))
      removeWithJournal(entry.path());
  }
  const fs::path partial = partialName(number);
  if (!copyDatabase(source, partial, error)) {
    removeWithJournal(partial);
    return false;
  }
  fs::rename(partial, backupName(number), code);
  if (code) {
    error = "cannot name the backup " + backupName(number).string() + ": " + code.message();
    removeWithJournal(partial);
    return false;
  }
  // The new backup is number `number`; the older ones follow it in `existing`.
  for (std::size_t i = static_cast<std::size_t>(std::max(keep - 1, 0)); i < existing.size(); ++i)
    removeWithJournal(existing[i].second);
  return true;
}

std::optional<fs::path> SaveBackups::restoreNewestSound(int& skipped, std::string& error) const {
  skipped = 0;
  for (const fs::path& backup : newestFirst()) {
    if (SqliteFileReader::read(backup).outcome != SqliteFileReader::Outcome::Read) {
      ++skipped;
      continue;
    }
    // Copied under another name first: a kill in the middle must not leave half a store.
    const fs::path restoring = withSuffix(file_, ".restoring");
    std::error_code code;
    fs::copy_file(backup, restoring, fs::copy_options::overwrite_existing, code);
    if (!code) fs::rename(restoring, file_, code);
    if (code) {
      error = "cannot copy " + backup.string() + ": " + code.message();
      fs::remove(restoring, code);
      return std::nullopt;
    }
    return backup;
  }
  return std::nullopt;
}

}  // namespace engine
