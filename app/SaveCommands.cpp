/*
 * Opens the saved game for play and carries out the commands that print, export or import it, each
 * returning an exit code after saying what went wrong. Printing and exporting share one read of
 * the file on disk and do not open the store. Importing validates the whole document first, then
 * opens the store as play does and replaces all values in one call.
 */
#include "app/SaveCommands.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "app/ProgramOutput.h"
#include "engine/prefs/SaveDirectory.h"
#include "engine/prefs/SaveDocument.h"
#include "engine/prefs/SqliteFileReader.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/Generic/SavedKeyRules.h"

namespace woolwood {

namespace fs = std::filesystem;

namespace {

constexpr int kBackupsKept = 3;

using Reader = engine::SqliteFileReader;

// The saved game as it is on the disk, or an exit code with the reason said.
bool readSaved(const fs::path& folder, Reader::Result& saved, int& exitCode) {
  const fs::path file = folder / engine::SqlitePreferenceStore::kFileName;
  saved = Reader::read(file);
  switch (saved.outcome) {
    case Reader::Outcome::Read:
      return true;
    case Reader::Outcome::Missing:
      // A save that is not there is reported but is no failure: the callers go on with the
      // result's values.
      say("no saved game in %s", folder.c_str());
      return true;
    case Reader::Outcome::Damaged:
      say("the saved game %s is damaged (%s); it was left as it is", file.c_str(), saved.reason.c_str());
      break;
    case Reader::Outcome::Unreadable:
      say("cannot read the saved game %s (%s)", file.c_str(), saved.reason.c_str());
      break;
  }
  // Reached by the damaged and unreadable cases alone; the callers' code of 0 is otherwise left as
  // it was.
  exitCode = 1;
  return false;
}

// The save, its WAL and shared memory, its backups and damaged copies all start with its name.
// Both paths are resolved first ("save/../save/", a link to the save).
bool isFileOfTheSave(const fs::path& folder, const fs::path& file) {
  std::error_code failed;
  const fs::path target = fs::weakly_canonical(fs::absolute(file), failed);
  const fs::path saves = fs::weakly_canonical(fs::absolute(folder), failed);
  // The parent must be the save folder itself, so a file in a subfolder does not count. The name
  // is matched by its beginning, which takes in suffixed files such as SQLite's "-wal".
  return !failed && target.parent_path() == saves &&
         target.filename().string().starts_with(engine::SqlitePreferenceStore::kFileName);
}

// Anything but an int must be a string, or std::get throws.
std::string valueText(const engine::PreferenceValue& value) {
  if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
  return std::get<std::string>(value);
}

}  // namespace

// Shared by play and import so that both keep the same number of backups. The result may be
// another kind of store, which importSave tests for.
std::shared_ptr<engine::PreferenceStore> openSaveToPlay(const fs::path& folder) {
  return engine::SqlitePreferenceStore::open(folder, {.keepBackups = kBackupsKept});
}

fs::path saveFolder(const Options& options) {
  return options.saveDir.empty() ? engine::defaultSaveDirectory() : fs::path(options.saveDir);
}

int dumpSave(const fs::path& folder) {
  Reader::Result saved;
  int exitCode = 0;
  if (!readSaved(folder, saved, exitCode)) return exitCode;
  for (const engine::PreferenceWrite& entry : saved.values)
    std::printf("%s=%s\n", entry.key.c_str(), valueText(entry.value).c_str());
  return 0;
}

int exportSave(const fs::path& folder, const std::string& file) {
  // Must come before the output is opened, because truncating would destroy the very save being
  // exported.
  if (isFileOfTheSave(folder, file)) {
    say("--export-save: %s is a file of the saved game itself; nothing was written", file.c_str());
    return 1;
  }
  Reader::Result saved;
  int exitCode = 0;
  if (!readSaved(folder, saved, exitCode)) return exitCode;
  std::string document;
  std::string fault;
  // The document is built in memory first, so a fault here leaves an existing output file
  // untouched.
  if (!engine::SaveDocument::write(saved.values, document, fault)) {
    say("cannot export the saved game: %s", fault.c_str());
    return 1;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << document;
  // Closing writes out what is still buffered, so the test after it also catches a late failure
  // such as a full disk.
  out.close();
  if (!out) {
    say("--export-save: cannot write %s", file.c_str());
    return 1;
  }
  say("exported %zu saved keys to %s", saved.values.size(), file.c_str());
  return 0;
}

int importSave(const fs::path& folder, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  // An unopened file leaves its failure in the input stream, tested next. An empty file marks only
  // the text stream, so it goes on as an empty document for the reader to judge.
  text << in.rdbuf();
  if (!in) {
    say("--import-save: cannot read %s", file.c_str());
    return 1;
  }
  std::vector<engine::PreferenceWrite> values;
  std::string fault;
  // Done before the store is opened, so a refused document causes no backup and no write.
  if (!engine::SaveDocument::read(text.str(), &Generic::SavedKeyRules::Fault, values, fault)) {
    say("%s: %s; the saved game was not changed", file.c_str(), fault.c_str());
    return 1;
  }
  // Opening makes a backup first, so the save this replaces stays at hand.
  std::shared_ptr<engine::PreferenceStore> store = openSaveToPlay(folder);
  // Any other kind of store, or none, would not put the values into the save file, so the import
  // stops before replacing anything.
  if (!dynamic_cast<engine::SqlitePreferenceStore*>(store.get())) {
    say("cannot write the saved game in %s; nothing was imported", folder.c_str());
    return 1;
  }
  if (!store->replaceAll(values)) {
    say("the saved game in %s could not be replaced; it was not changed", folder.c_str());
    return 1;
  }
  // Saved before success is reported, after the replacement has been accepted.
  store->save();
  say("imported %zu saved keys from %s", values.size(), file.c_str());
  return 0;
}

}  // namespace woolwood
