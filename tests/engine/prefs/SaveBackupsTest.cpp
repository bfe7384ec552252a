// Backups of the saved game at every start, the restore of the newest sound one when the store is
// damaged, reading a save without touching it, and a game killed in the middle of a backup.
#include "engine/prefs/SaveBackups.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteFileReader.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/SqliteProbe.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Outcome = SqliteFileReader::Outcome;

constexpr SqlitePreferenceStore::Settings kThreeBackups{.keepBackups = 3};

std::shared_ptr<SqlitePreferenceStore> openWithBackups(const fs::path& folder) {
  return std::dynamic_pointer_cast<SqlitePreferenceStore>(SqlitePreferenceStore::open(folder, kThreeBackups));
}

// The "session" value a file holds, read from outside; -1 when it cannot be read.
int sessionIn(const fs::path& file) {
  const SqliteFileReader::Result read = SqliteFileReader::read(file);
  if (read.outcome != Outcome::Read) return -1;
  for (const PreferenceWrite& entry : read.values)
    if (entry.key == "session") return std::get<int>(entry.value);
  return 0;
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Five starts, each writing its own number: the last three backups stay, each holding the save as
// that start found it.
void playFiveSessions(const fs::path& folder) {
  for (int session = 1; session <= 5; ++session) {
    auto store = openWithBackups(folder);
    ASSERT_TRUE(store);
    store->setInt("session", session);
  }
}

TEST(SaveBackups, EveryStartBacksUpTheSaveAsFoundAndTheThreeNewestStay) {
  test::TempDirectory temp;
  playFiveSessions(temp.path());
  const fs::path file = temp.path() / SqlitePreferenceStore::kFileName;
  const std::vector<fs::path> backups = SaveBackups(file).newestFirst();
  ASSERT_EQ(backups.size(), 3u);
  EXPECT_EQ(backups[0].filename(), "prefs.sqlite3.backup-5");
  EXPECT_EQ(backups[2].filename(), "prefs.sqlite3.backup-3");
  EXPECT_EQ(sessionIn(backups[0]), 4) << "the fifth start found what the fourth wrote";
  EXPECT_EQ(sessionIn(backups[1]), 3);
  EXPECT_EQ(sessionIn(backups[2]), 2);
  EXPECT_EQ(sessionIn(file), 5);
  for (const fs::directory_entry& entry : fs::directory_iterator(temp.path()))
    EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
}

TEST(SaveBackups, ADamagedSaveIsReplacedByTheNewestSoundBackupWithOneLine) {
  struct Case {
    const char* what;
    int damagedBackups;  // how many of the newest backups are damaged as well
    int expectedSession;
    const char* says;
  };
  const Case cases[] = {
      {"newest backup sound", 0, 4, "restored the backup prefs.sqlite3.backup-5 of an earlier start"},
      {"newest backup damaged too", 1, 3,
       "restored the backup prefs.sqlite3.backup-4 of an earlier start (1 newer"},
      {"every backup damaged", 3, 0, "no sound backup; starting with empty preferences"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDirectory temp;
    playFiveSessions(temp.path());
    const fs::path file = temp.path() / SqlitePreferenceStore::kFileName;
    const std::vector<fs::path> backups = SaveBackups(file).newestFirst();
    for (int i = 0; i < c.damagedBackups; ++i)
      writeBytes(backups[static_cast<std::size_t>(i)], "not a database");
    writeBytes(file, std::string("SQLite format 3\0", 16) + std::string(8192, '\x7f'));

    LogCapture log;
    auto store = openWithBackups(temp.path());
    ASSERT_TRUE(store);
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_NE(log.lines().back().text.find(c.says), std::string::npos) << log.lines().back().text;
    EXPECT_NE(log.lines().back().text.find("is damaged"), std::string::npos);
    EXPECT_EQ(store->getInt("session", 0), c.expectedSession);
    store->setInt("session", 6);
    store.reset();
    EXPECT_EQ(sessionIn(file), 6) << "the restored save is the store from now on";
  }
}

TEST(SqliteFileReader, ReadsWritesStillInTheWalAndLeavesEveryFileAsItWas) {
  test::TempDirectory temp;
  const fs::path file = temp.path() / SqlitePreferenceStore::kFileName;
  auto store = openWithBackups(temp.path());
  ASSERT_TRUE(store);
  store->setInt("session", 9);
  store->setString("money", "0.5-3");
  // The store stays open: its writes are in the WAL, not yet in the file.
  std::map<fs::path, std::string> before;
  for (const fs::directory_entry& entry : fs::directory_iterator(temp.path()))
    before[entry.path()] = readBytes(entry.path());

  const SqliteFileReader::Result read = SqliteFileReader::read(file);
  ASSERT_EQ(read.outcome, Outcome::Read) << read.reason;
  ASSERT_EQ(read.values.size(), 2u);
  EXPECT_EQ(read.values[0].key, "money");
  EXPECT_EQ(std::get<std::string>(read.values[0].value), "0.5-3");
  EXPECT_EQ(std::get<int>(read.values[1].value), 9);

  std::map<fs::path, std::string> after;
  for (const fs::directory_entry& entry : fs::directory_iterator(temp.path()))
    after[entry.path()] = readBytes(entry.path());
  EXPECT_EQ(before.size(), after.size()) << "no file appeared or went";
  for (const auto& [path, bytes] : before) {
    if (path.string().ends_with("-shm")) continue;  // the shared WAL index, not the save
    EXPECT_TRUE(after[path] == bytes) << path << " changed";
  }

  store.reset();
  EXPECT_EQ(SqliteFileReader::read(temp.path() / "missing.sqlite3").outcome, Outcome::Missing);
  writeBytes(temp.path() / "junk.sqlite3", std::string(4096, 'j'));
  EXPECT_EQ(SqliteFileReader::read(temp.path() / "junk.sqlite3").outcome, Outcome::Damaged);
  EXPECT_EQ(readBytes(temp.path() / "junk.sqlite3"), std::string(4096, 'j'));
}

// Runs `check` in a child process that cannot write `folder` (as user nobody when the tests run as
// root, who may write anywhere); its result is the child's exit code, 0 meaning every check held.
int inFolderThatCannotBeWritten(const fs::path& folder, int (*check)(const fs::path&)) {
  chmod(folder.parent_path().c_str(), 0755);
  chmod(folder.c_str(), 0555);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) chmod(entry.path().c_str(), 0444);
  const pid_t child = fork();
  if (child == 0) {
    alarm(20);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    _exit(check(folder));
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod(folder.c_str(), 0755);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(SqlitePreferenceStore, AFolderThatCannotBeWrittenPlaysOnACopyOfTheSaveWithOneLine) {
  test::TempDirectory temp;
  const fs::path folder = temp.path() / "save";
  {
    auto store = openWithBackups(folder);
    ASSERT_TRUE(store);
    store->setInt("session", 7);
  }
  const std::string bytes = readBytes(folder / SqlitePreferenceStore::kFileName);
  const int result = inFolderThatCannotBeWritten(folder, [](const fs::path& save) {
    if (::access(save.c_str(), W_OK) == 0) return 91;  // the folder can be written after all
    LogCapture log;
    std::shared_ptr<PreferenceStore> store = SqlitePreferenceStore::open(save, kThreeBackups);
    if (dynamic_cast<SqlitePreferenceStore*>(store.get())) return 1;
    if (log.count(LogLevel::Error) != 1 || !log.contains("progress will not be kept")) return 2;
    if (!log.contains("playing on a copy of the saved game")) return 3;
    if (store->getInt("session") != 7) return 4;
    store->setInt("session", 8);  // kept in memory for the session
    if (store->getInt("session") != 8) return 5;
    if (SqliteFileReader::read(save / SqlitePreferenceStore::kFileName).outcome != Outcome::Read) return 6;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(readBytes(folder / SqlitePreferenceStore::kFileName) == bytes) << "the save was changed";
  EXPECT_EQ(sessionIn(folder / SqlitePreferenceStore::kFileName), 7);
}

// A store big enough that its backup takes a while, so that the kill lands inside one.
// Its first backup already holds it all.
void fillLargeSave(const fs::path& folder) {
  {
    std::shared_ptr<PreferenceStore> store = SqlitePreferenceStore::open(folder);
    std::vector<PreferenceWrite> many;
    for (int i = 0; i < 20000; ++i) many.push_back({"pad." + std::to_string(i), std::string(200, 'p')});
    many.push_back({"session", 1});
    store->writeGroup(many);
  }
  openWithBackups(folder);
}

bool partialBackupExists(const fs::path& folder) {
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored))
    if (entry.path().string().ends_with(".partial")) return true;
  return false;
}

TEST(SaveBackups, AGameKilledWhileBackingUpLeavesTheSaveAndTheNewestCompleteBackupSound) {
  test::TempDirectory temp;
  fillLargeSave(temp.path());
  const fs::path file = temp.path() / SqlitePreferenceStore::kFileName;
  int killedInBackup = 0;
  for (int round = 0; round < 3; ++round) {
    const pid_t child = fork();
    if (child == 0) {
      alarm(20);
      Log::setEnabled(false);
      for (;;) openWithBackups(temp.path());  // start after start, each backing the save up
    }
    // Kill it the moment a backup is being written.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!partialBackupExists(temp.path()) && std::chrono::steady_clock::now() < deadline) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself";
    killedInBackup += partialBackupExists(temp.path()) ? 1 : 0;

    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(test::SqliteProbe(file).text("PRAGMA integrity_check"), "ok");
    const SqliteFileReader::Result save = SqliteFileReader::read(file);
    ASSERT_EQ(save.outcome, Outcome::Read) << save.reason;
    EXPECT_EQ(save.values.size(), 20001u);
    const std::vector<fs::path> backups = SaveBackups(file).newestFirst();
    ASSERT_FALSE(backups.empty());
    const SqliteFileReader::Result newest = SqliteFileReader::read(backups.front());
    ASSERT_EQ(newest.outcome, Outcome::Read) << backups.front() << ": " << newest.reason;
    EXPECT_EQ(newest.values.size(), 20001u);
  }
  EXPECT_GT(killedInBackup, 0) << "no kill landed inside a backup";
  // The next start clears what the kill left and backs up as usual.
  ASSERT_TRUE(openWithBackups(temp.path()));
  EXPECT_FALSE(partialBackupExists(temp.path()));
  EXPECT_LE(SaveBackups(file).newestFirst().size(), 3u);
}

}  // namespace
}  // namespace engine
