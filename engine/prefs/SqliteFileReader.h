#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

// Reads a preferences file (or one of its backups) without changing it or anything beside it: for
// inspecting a save, for playing on a copy of a save whose folder cannot be written, and for telling
// a sound backup from a damaged one. A file whose WAL still holds writes is read with them; where
// SQLite cannot read that WAL in place (a read-only folder), the file and its WAL are read from a
// private copy.
class SqliteFileReader {
 public:
  enum class Outcome {
    Read,        // `values` holds everything the file holds
    Missing,     // there is no such file
    Damaged,     // the file is not a sound preferences file: not a database, fails its integrity check
                 // or has the wrong table layout
    Unreadable,  // the file could not be read (permissions, locks, the disk)
  };
  struct Result {
    Outcome outcome = Outcome::Missing;
    std::vector<PreferenceWrite> values;  // sorted by key, byte by byte
    std::string reason;                   // why it is damaged or unreadable
  };

  static Result read(const std::filesystem::path& file);
};

}  // namespace engine
