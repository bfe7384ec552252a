#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/SqliteProbe.h"
#include "tests/engine/prefs/TempDirectory.h"

// A writer process is killed with SIGKILL in the middle of writing; the file it leaves must open
// cleanly and hold every write the writer saw return.
namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The writer's schedule, known to both sides: write number n sets "key.<n % 7>" to n, except every
// fifth, which moves money as one group: wallet, pad and receipt all carry n.
constexpr int kGroupEvery = 5;
constexpr int kPlainKeys = 7;

bool isGroup(int n) { return n % kGroupEvery == 0; }
std::string plainKey(int n) { return "key." + std::to_string(n % kPlainKeys); }
std::string receipt(int n) { return "paid " + std::to_string(n); }

// Runs in the child. Reports n on the pipe only after write n has returned; stops at the first
// error line, so a failed write is never reported.
[[noreturn]] void runWriter(const fs::path& folder, int reportFd) {
  alarm(10);  // never outlive a broken test
  Log::setSink([](LogLevel level, std::string_view) {
    if (level == LogLevel::Error) _exit(5);
  });
  std::shared_ptr<PreferenceStore> store = SqlitePreferenceStore::open(folder);
  if (!dynamic_cast<SqlitePreferenceStore*>(store.get())) _exit(3);
  for (int n = 1;; ++n) {
    if (isGroup(n))
      store->writeGroup({{"wallet", n}, {"pad", n}, {"receipt", receipt(n)}});
    else
      store->setInt(plainKey(n), n);
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
  }
}

// Reads every reported number the pipe holds now (or until it closes); returns false at its end.
bool readReports(int fd, std::string& pending, int& lastReported) {
  char buffer[4096];
  ssize_t got = read(fd, buffer, sizeof buffer);
  if (got <= 0) return false;
  pending.append(buffer, static_cast<size_t>(got));
  const size_t whole = pending.size() / sizeof(int) * sizeof(int);
  if (whole > 0) std::memcpy(&lastReported, pending.data() + whole - sizeof(int), sizeof(int));
  pending.erase(0, whole);
  return true;
}

// Lets the writer run for `runFor` after its first report, kills it, and returns the last reported n.
int writeThenKill(const fs::path& folder, std::chrono::milliseconds runFor, int& status) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    runWriter(folder, fds[1]);
  }
  close(fds[1]);
  std::string pending;
  int last = 0;
  Clock::time_point deadline = Clock::time_point::max();
  while (Clock::now() < deadline) {
    pollfd ready{fds[0], POLLIN, 0};
    if (poll(&ready, 1, 5) > 0 && !readReports(fds[0], pending, last)) break;  // writer died on its own
    if (last > 0 && deadline == Clock::time_point::max()) deadline = Clock::now() + runFor;
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  while (readReports(fds[0], pending, last)) {
  }
  close(fds[0]);
  return last;
}

// The newest write up to `last` that matches, or 0.
template <class Matches>
int newestUpTo(int last, Matches matches) {
  for (int n = last; n > 0; --n)
    if (matches(n)) return n;
  return 0;
}

class KilledWriter : public ::testing::TestWithParam<int> {};

TEST_P(KilledWriter, LosesNoReportedWriteAndTearsNoGroup) {
  test::TempDirectory temp;
  int status = 0;
  const int reported = writeThenKill(temp.path(), std::chrono::milliseconds(GetParam()), status);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  ASSERT_GE(reported, 3 * kGroupEvery) << "too few writes to say anything";
  RecordProperty("reported_writes", reported);

  // Looked at from outside first: the store would move a damaged file aside.
  const fs::path file = temp.path() / SqlitePreferenceStore::kFileName;
  EXPECT_EQ(test::SqliteProbe(file).text("PRAGMA integrity_check"), "ok");

  LogCapture log;
  std::shared_ptr<PreferenceStore> store = SqlitePreferenceStore::open(temp.path());
  ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error), 0);

  // Write reported+1 may have been committed just before the kill, without being reported.
  const int unreported = reported + 1;
  for (int k = 0; k < kPlainKeys; ++k) {
    const std::string key = "key." + std::to_string(k);
    auto writesKey = [&](int n) { return !isGroup(n) && plainKey(n) == key; };
    const int value = store->getInt(key, 0);
    EXPECT_TRUE(value == newestUpTo(reported, writesKey) || (value == unreported && writesKey(unreported)))
        << key << " = " << value << " after " << reported << " reported writes";
  }
  const int wallet = store->getInt("wallet", 0);
  EXPECT_TRUE(wallet == newestUpTo(reported, isGroup) || (wallet == unreported && isGroup(unreported)))
      << "wallet = " << wallet << " after " << reported << " reported writes";
  EXPECT_EQ(store->getInt("pad", 0), wallet) << "torn group";
  EXPECT_EQ(store->getString("receipt"), receipt(wallet)) << "torn group";

  std::set<std::string> expectedKeys{"wallet", "pad", "receipt"};
  for (int k = 0; k < kPlainKeys; ++k) expectedKeys.insert("key." + std::to_string(k));
  for (const auto& [key, value] : store->entries()) EXPECT_EQ(expectedKeys.count(key), 1u) << key;
}

// Milliseconds the writer runs before the kill: different points in its write and checkpoint cycle.
INSTANTIATE_TEST_SUITE_P(SqlitePreferenceStore, KilledWriter, ::testing::Values(20, 70, 150),
                         [](const auto& info) { return "After" + std::to_string(info.param) + "ms"; });

}  // namespace
}  // namespace engine
