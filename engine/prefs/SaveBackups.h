#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// The rotating backups of a preferences file, beside it: <file>.backup-N, N counting up with every
// backup made. A backup is written under <file>.backup-N.partial and renamed when it is complete,
// so a game killed while copying leaves every finished backup as it was.
class SaveBackups {
 public:
  explicit SaveBackups(std::filesystem::path storeFile) : file_(std::move(storeFile)) {}

  // Copies the open database `source` with SQLite's online backup into a new backup, then removes
  // all but the `keep` newest. False, with `error` set, when no backup could be made.
  bool make(sqlite3* source, int keep, std::string& error) const;

  // The backups there are, newest first.
  std::vector<std::filesystem::path> newestFirst() const;

  // Copies the newest backup that reads as a sound preferences file over the store file (which
  // must have been moved aside) and returns its name; nothing when no backup is sound.
  // `skipped` counts the newer backups that were damaged too.
  std::optional<std::filesystem::path> restoreNewestSound(int& skipped, std::string& error) const;

 private:
  std::filesystem::path partialName(long number) const;
  std::vector<std::pair<long, std::filesystem::path>> numbered() const;
  std::filesystem::path backupName(long number) const;

  std::filesystem::path file_;
};

}  // namespace engine
