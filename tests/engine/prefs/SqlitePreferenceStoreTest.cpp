/*
 * Checks what the SQLite store does with its files: keeping values across a reopen, committing at
 * once, moving the WAL into the database, setting damaged files aside and falling back to memory.
 * The results are checked not just through the store but also from outside it, by a second SQLite
 * connection, the bytes and sizes on disk or the captured log. The damage cases are plain
 * functions that prepare a folder for one parameterized test. Where a folder is opened again, the
 * earlier store is closed first, so the values read can only come from disk.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "tests/engine/prefs/SqliteProbe.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

// The cast gives null when open() fell back to memory, so a check that the result is set also
// proves the store is on disk.
std::shared_ptr<SqlitePreferenceStore> openOnDisk(const fs::path& folder) {
  return std::dynamic_pointer_cast<SqlitePreferenceStore>(SqlitePreferenceStore::open(folder));
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the next
// open sees all the bytes.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The standard fixes the output of mt19937 for a given seed, so each run damages the files in the
// same way. Each call yields 32 bits, of which the cast keeps the low eight.
std::string randomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Serves as the message of a failed check and, compared with an empty string, as the check that no
// error was logged.
std::string errorLines(const LogCapture& log) {
  std::string text;
  for (const LogCapture::Line& line : log.lines())
    if (line.level == LogLevel::Error) text += line.text + "\n";
  return text;
}

TEST(SqlitePreferenceStore, KeepsEverythingAcrossReopenInWalModeAndCreatesTheFolder) {
  test::TempDirectory temp;
  // Three levels are missing, so creating just the last folder would not do.
  const fs::path folder = temp.path() / "not" / "there" / "yet";
  LogCapture log;
  {
    auto store = openOnDisk(folder);
    ASSERT_TRUE(store) << errorLines(log);
    EXPECT_EQ(store->file(), folder / "prefs.sqlite3");
    store->setInt("coins", 1250);
    store->setString("farm.name", "Wooly Acres");
    store->setInt("gone", 1);
    store->deleteKey("gone");
    store->writeGroup({{"wallet", 40}, {"pad.2", 60}});
  }
  auto reopened = openOnDisk(folder);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->entries(),
            (Entries{{"coins", "1250"}, {"farm.name", "Wooly Acres"}, {"pad.2", "60"}, {"wallet", "40"}}));
  // WAL mode is recorded in the database file, so a new connection reports it without having asked
  // for it.
  EXPECT_EQ(test::SqliteProbe(folder / "prefs.sqlite3").text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(errorLines(log), "");
}

TEST(SqlitePreferenceStore, EveryWriteIsCommittedAtOnceAndSaveEmptiesTheWal) {
  test::TempDirectory temp;
  auto store = openOnDisk(temp.path());
  ASSERT_TRUE(store);
  const fs::path wal = temp.path() / "prefs.sqlite3-wal";

  store->setInt("day", 7);
  store->writeGroup({{"wallet", 3}, {"pad.1", 9}});
  // Another connection sees the writes while the store is still open: nothing waits in a buffer.
  test::SqliteProbe probe(store->file());
  EXPECT_EQ(probe.text("SELECT int_value FROM prefs WHERE key = 'day'"), "7");
  EXPECT_EQ(probe.text("SELECT int_value FROM prefs WHERE key = 'pad.1'"), "9");
  // Shows that the WAL held something beforehand; otherwise its size of 0 after save() would prove
  // nothing.
  EXPECT_GT(fs::file_size(wal), 0u);

  store->save();
  // Copying the pages alone would leave the WAL at its old length, so 0 means it was truncated as
  // well. A connection still in the middle of a read could prevent that, so the probe must have
  // finished its queries.
  EXPECT_EQ(fs::file_size(wal), 0u);
  EXPECT_EQ(store->getInt("day"), 7);
}

// The number under "day" in the file itself, ignoring its WAL; -1 when there is none.
int dayInTheFileAlone(const fs::path& file) {
  sqlite3* db = nullptr;
  int day = -1;
  // With immutable=1 SQLite takes the file as unchanging and skips both locks and WAL. An ordinary
  // connection would find the newest value in the WAL and hide whether it had been copied.
  const std::string uri = "file:" + file.string() + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    // Before the first checkpoint the file may not have the table yet; preparing then fails and
    // the answer stays -1, so the caller can simply ask again.
    if (sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = 'day'", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      day = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
  }
  // SQLite usually hands out a connection even when opening fails, so closing belongs outside the
  // if; closing null does nothing.
  sqlite3_close_v2(db);
  return day;
}

TEST(SqlitePreferenceStore, TheBackgroundConnectionCopiesTheWalIntoTheFileAndTheWalStartsOver) {
  test::TempDirectory temp;
  auto store = std::dynamic_pointer_cast<SqlitePreferenceStore>(
      SqlitePreferenceStore::open(temp.path(), {.checkpointPages = 4}));
  ASSERT_TRUE(store);
  constexpr int kWrites = 40;
  for (int day = 1; day <= kWrites; ++day) {
    store->setInt("day", day);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));  // a write a frame
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The copying happens in its own time, so the test polls instead of expecting it at once. Day 32
  // of 40 is enough, because the last few commits may still wait in the WAL. After ten seconds the
  // loop gives up and the next check reports the failure.
  while (dayInTheFileAlone(store->file()) < kWrites - 8 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GE(dayInTheFileAlone(store->file()), kWrites - 8) << "the later writes reached the file itself";
  // The size limit that follows is 30 × 4120 = 123,600 bytes, a page of 4096 plus its 24-byte
  // frame header each; 41 pages would take 168,920.
  EXPECT_GT(store->backgroundCheckpoints(), 2);
  // 40 commits of a page each make a WAL of 41 pages when it never starts over.
  EXPECT_LT(fs::file_size(temp.path() / "prefs.sqlite3-wal"), 30u * 4120u);
  EXPECT_EQ(store->getInt("day"), kWrites);
}

// A run that creates the save file and stops before writing anything (a boot cut short) still
// checkpoints cleanly at its end.
TEST(SqlitePreferenceStore, SaveOnAFreshFileWithNothingWrittenLogsNoError) {
  test::TempDirectory temp;
  LogCapture log;
  auto store = openOnDisk(temp.path());
  ASSERT_TRUE(store);
  store->save();
  // A save() after a real write shows that the one with nothing to copy left the store in working
  // order.
  store->setInt("day", 1);
  store->save();
  EXPECT_EQ(errorLines(log), "");
  EXPECT_EQ(fs::file_size(temp.path() / "prefs.sqlite3-wal"), 0u);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct DamageCase {
  const char* name;
  // Leaves a damaged prefs.sqlite3 in the folder.
  void (*damage)(const fs::path& folder);
};

// Different seeds make the three files differ, so a backup holding the wrong one of them cannot
// pass the comparison.
void garbage(const fs::path& folder) {
  writeBytes(folder / "prefs.sqlite3", randomBytes(8192, 1));
  writeBytes(folder / "prefs.sqlite3-wal", randomBytes(1000, 2));
  writeBytes(folder / "prefs.sqlite3-shm", randomBytes(32768, 3));
}

// The length 16 is needed to keep the zero byte that ends the header; without it the string would
// stop at 15 characters. The first bytes look like a database, so the rest must give the damage
// away.
void headerThenGarbage(const fs::path& folder) {
  writeBytes(folder / "prefs.sqlite3", std::string("SQLite format 3\0", 16) + randomBytes(3 * 4096, 4));
}

// SQLite itself finds nothing wrong with this file, so the store has to notice that the table
// lacks the columns it uses.
void wrongTableLayout(const fs::path& folder) {
  test::SqliteProbe(folder / "prefs.sqlite3").exec("CREATE TABLE prefs(name TEXT, score REAL)");
}

// A real save whose second page was overwritten, as a bad sector or a stray write would do.
void overwrittenPage(const fs::path& folder) {
  {
    auto store = openOnDisk(folder);
    for (int i = 0; i < 400; ++i) store->setString("pad." + std::to_string(i), std::string(40, 'w'));
    // Brings the rows into the file itself. Pages left in the WAL could stand in for the one
    // overwritten below and hide the damage.
    store->save();
  }
  std::string bytes = readBytes(folder / "prefs.sqlite3");
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Pages count from 1, so bytes 4096 to 8191 are the second. The 400 texts of 40 bytes make
  // 16,000 bytes, more than the three pages asserted above.
  bytes.replace(4096, 4096, std::string(4096, '\x55'));
  writeBytes(folder / "prefs.sqlite3", bytes);
}

// A real save whose cell pointers on its second page were overwritten: the integrity check then
// lists dozens of problems, a line each.
void overwrittenCellPointers(const fs::path& folder) {
  {
    auto store = openOnDisk(folder);
    for (int i = 0; i < 70; ++i) store->setInt("flag." + std::to_string(i), i);
    store->save();
  }
  std::string bytes = readBytes(folder / "prefs.sqlite3");
  ASSERT_GE(bytes.size(), 2 * 4096u);
  // A leaf page has an 8-byte header and then two-byte cell pointers, so offset 100 is where the
  // 47th starts. The value 0xFFFF points past the end of a 4096-byte page, while the header stays
  // whole.
  bytes.replace(4096 + 100, 200, std::string(200, '\xff'));
  writeBytes(folder / "prefs.sqlite3", bytes);
}

// googletest finds this by the argument's namespace, so it must stay in the same one as
// DamageCase; without it a failure would print the struct as raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsMovedAsideWithOneErrorLineAndTheStoreStartsEmpty) {
  test::TempDirectory temp;
  const fs::path file = temp.path() / "prefs.sqlite3";
  GetParam().damage(temp.path());
  // A fatal assertion inside a damage function leaves just that function, so the test must stop
  // here itself.
  if (HasFatalFailure()) return;
  const std::string original = readBytes(file);
  // Read before the store opens, because opening moves the files. An empty text means there was no
  // WAL, and the comparison further down is then skipped.
  const std::string originalWal = fs::exists(file.string() + "-wal") ? readBytes(file.string() + "-wal") : "";

  LogCapture log;
  auto store = openOnDisk(temp.path());
  ASSERT_TRUE(store) << "fell back to memory: " << errorLines(log);
  ASSERT_EQ(log.count(LogLevel::Error), 1) << errorLines(log);
  const std::string& line = log.lines().back().text;
  EXPECT_NE(line.find(file.string() + " is damaged"), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;

  // The line names the backup; it holds the old bytes, and the old WAL went with it.
  const std::string marker = "moved it to ";
  const size_t at = line.find(marker);
  ASSERT_NE(at, std::string::npos) << line;
  // Cuts out what stands between the marker and the next semicolon, so the wording of the log line
  // is part of the test: changing the message means changing this too.
  const fs::path backup = line.substr(at + marker.size(), line.find(';', at) - at - marker.size());
  EXPECT_EQ(backup.parent_path(), temp.path());
  // Searching backwards from position 0 can match nowhere but at the start, which makes this a
  // test for a prefix.
  EXPECT_EQ(backup.filename().string().rfind("prefs.sqlite3.damaged-", 0), 0u) << backup;
  EXPECT_TRUE(readBytes(backup) == original) << "the backup is not the file as it was";
  if (!originalWal.empty()) {
    EXPECT_TRUE(readBytes(backup.string() + "-wal") == originalWal) << "the backup's WAL is not the old WAL";
  }

  EXPECT_TRUE(store->entries().empty());
  EXPECT_EQ(store->getInt("coins", 5), 5);
  store->setInt("coins", 6);
  // Closes the store so that the 6 is read back from disk; with the log cleared, the count of 0
  // speaks for the second opening alone.
  store.reset();
  log.clear();
  EXPECT_EQ(openOnDisk(temp.path())->getInt("coins"), 6);
  EXPECT_EQ(log.count(LogLevel::Error), 0) << errorLines(log);
}

INSTANTIATE_TEST_SUITE_P(SqlitePreferenceStore, DamagedFile,
                         ::testing::Values(DamageCase{"Garbage", garbage},
                                           DamageCase{"HeaderThenGarbage", headerThenGarbage},
                                           DamageCase{"WrongTableLayout", wrongTableLayout},
                                           DamageCase{"OverwrittenPage", overwrittenPage},
                                           DamageCase{"OverwrittenCellPointers", overwrittenCellPointers}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStore, DamageTwiceInOneSecondKeepsBothBackups) {
  test::TempDirectory temp;
  LogCapture log;
  // Both rounds normally fall within one second, so a backup name that relied on the time in
  // seconds alone would repeat. The second round damages the new file that the first one left.
  for (int round = 0; round < 2; ++round) {
    garbage(temp.path());
    ASSERT_TRUE(openOnDisk(temp.path()));
  }
  int backups = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(temp.path())) {
    const std::string name = entry.path().filename().string();
    // The WAL and index files moved along carry the backup's name too; leaving them out counts
    // each damaged save once.
    if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      ++backups;
  }
  EXPECT_EQ(backups, 2);
  EXPECT_EQ(log.count(LogLevel::Error), 2);
}

TEST(SqlitePreferenceStore, AFolderThatCannotBeCreatedFallsBackToMemoryWithOneErrorLine) {
  test::TempDirectory temp;
  // A plain file in the path stops the folder from being created even for root, whom permission
  // bits would not hold back.
  writeBytes(temp.path() / "blocker", "a file where a folder should be");
  const fs::path folder = temp.path() / "blocker" / "save";

  LogCapture log;
  std::shared_ptr<PreferenceStore> store = SqlitePreferenceStore::open(folder);
  ASSERT_TRUE(store);
  EXPECT_EQ(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
  ASSERT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_NE(log.lines().back().text.find(folder.string()), std::string::npos) << log.lines().back().text;
  EXPECT_TRUE(log.contains("progress will not be kept"));

  store->setInt("coins", 12);
  EXPECT_EQ(store->getInt("coins"), 12);
}

// A trigger added from outside makes some writes fail while the game runs, like a full disk would.
TEST(SqlitePreferenceStore, AFailedWriteIsLoggedAndAFailedGroupLeavesEveryKeyAsItWas) {
  test::TempDirectory temp;
  auto store = openOnDisk(temp.path());
  ASSERT_TRUE(store);
  store->setInt("wallet", 100);
  test::SqliteProbe probe(store->file());
  // A trigger is stored in the database, so it also fires for the connection the store already has
  // open. It refuses keys that begin with locked and lets others through.
  probe.exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key GLOB 'locked*' "
      "BEGIN SELECT RAISE(ABORT, 'this pad is locked'); END");

  LogCapture log;
  store->setInt("locked.pad", 5);
  ASSERT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("'locked.pad'"));
  EXPECT_TRUE(log.contains("this pad is locked"));
  EXPECT_FALSE(store->hasKey("locked.pad"));

  log.clear();
  // The wallet comes first and is accepted before the locked key fails, so it can read 100 again
  // only if the whole group is rolled back.
  store->writeGroup({{"wallet", 90}, {"locked.pad", 10}});
  ASSERT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("none of it was written"));
  EXPECT_EQ(store->getInt("wallet"), 100);
  EXPECT_FALSE(store->hasKey("locked.pad"));

  // No transaction was left open: the next write is committed and visible from outside.
  log.clear();
  store->setInt("wallet", 80);
  // Asked through the probe because the store would see its own 80 even inside an open
  // transaction, while another connection would still see 100.
  EXPECT_EQ(probe.text("SELECT int_value FROM prefs WHERE key = 'wallet'"), "80");
  EXPECT_EQ(log.count(LogLevel::Error), 0) << errorLines(log);
}

}  // namespace
}  // namespace engine
