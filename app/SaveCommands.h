#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace woolwood {

struct Options;

// The folder of the saved game: --save-dir, or the user's data folder.
std::filesystem::path saveFolder(const Options& options);

// The saved game in `folder` for a game to play on, backed up first (the 3 newest backups are kept).
std::shared_ptr<engine::PreferenceStore> openSaveToPlay(const std::filesystem::path& folder);

// --dump-save: every saved key and value on standard output, one "key=value" line each, sorted.
// Reads without changing anything: a damaged save is one line on standard error and exit code 1.
int dumpSave(const std::filesystem::path& folder);

// --export-save FILE: the whole save as a JSON document (engine/prefs/SaveDocument.h), read
// without changing anything.
int exportSave(const std::filesystem::path& folder, const std::string& file);

// --import-save FILE: checks the document completely, then replaces the whole save with it in one
// transaction; at the first fault it says so in one line, changes nothing and exits with 1.
int importSave(const std::filesystem::path& folder, const std::string& file);

}  // namespace woolwood
