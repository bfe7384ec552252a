#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/game/support/PadSite.h"

// A game killed with SIGKILL while the player stands on a pad: whatever step the kill lands in, the
// save holds the wallet and the pad's remaining price of one and the same step, so what left the
// wallet is exactly what the pad received.
namespace Generic {
namespace {

namespace fs = std::filesystem;

constexpr double kWallet = 5000;
constexpr double kPrice = 3000;
// Far longer than the run, so the kill lands mid-countdown: a frame with a pad step costs the save
// only microseconds, so even an hour of countdown (216,000 frames) takes a second or more.
constexpr float kCountdownSeconds = 3600;

// Runs in the child: a pad visit on a save in `folder`, reporting every frame it finished.
[[noreturn]] void runVisit(const fs::path& folder, int reportFd) {
  alarm(20);  // never outlive a broken test
  engine::Log::setEnabled(false);
  test::PadSite s;
  std::shared_ptr<engine::PreferenceStore> store = engine::SqlitePreferenceStore::open(folder);
  if (!dynamic_cast<engine::SqlitePreferenceStore*>(store.get())) _exit(3);
  engine::PreferenceStore::setCurrent(store);
  s.setMoney(IdleCurrency(kWallet), IdleCurrency(kPrice));
  s.pad->timeToComplete = kCountdownSeconds;
  s.stepOn();
  for (int frame = 1;; ++frame) {
    s.site.step(1);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
  }
}

// Frames the visit plays before the kill's clock starts: the countdown has begun by then however
// slowly a loaded machine runs the child.
constexpr int kFramesBeforeTheClock = 12;

// Lets the visit run `runFor` after its first kFramesBeforeTheClock frames, kills it, and returns the
// frames it reported. From then on the kill is timed by the clock alone, never by the child's
// reports, so it lands anywhere in a frame.
int visitThenKill(const fs::path& folder, std::chrono::milliseconds runFor, int& status) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    runVisit(folder, fds[1]);
  }
  close(fds[1]);
  int last = 0;
  while (last < kFramesBeforeTheClock && read(fds[0], &last, sizeof last) == sizeof last) {
  }
  if (last >= kFramesBeforeTheClock) std::this_thread::sleep_for(runFor);
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  int frames[256];
  for (ssize_t got; (got = read(fds[0], frames, sizeof frames)) > 0;)
    if (got >= static_cast<ssize_t>(sizeof(int))) last = frames[got / sizeof(int) - 1];
  close(fds[0]);
  return last;
}

class KilledDuringAPadVisit : public ::testing::TestWithParam<int> {};

TEST_P(KilledDuringAPadVisit, LeavesTheWalletAndThePriceOfOneStep) {
  engine::test::TempDirectory temp;
  int status = 0;
  const int frames = visitThenKill(temp.path(), std::chrono::milliseconds(GetParam()), status);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the visit stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  ASSERT_GE(frames, kFramesBeforeTheClock) << "the visit ended before its countdown was under way";
  RecordProperty("frames_before_kill", frames);

  std::shared_ptr<engine::PreferenceStore> store = engine::SqlitePreferenceStore::open(temp.path());
  ASSERT_NE(dynamic_cast<engine::SqlitePreferenceStore*>(store.get()), nullptr);
  const std::optional<IdleCurrency> money = IdleCurrency::ParseDashString(store->getString("money"));
  const std::optional<IdleCurrency> price =
      IdleCurrency::ParseDashString(store->getString("treeAreacurrency"));
  ASSERT_TRUE(money && price) << store->getString("money") << " / " << store->getString("treeAreacurrency");
  const double paid = kWallet - money->RealValue();
  EXPECT_GT(paid, 0.0) << "the countdown had begun";
  EXPECT_LT(paid, kPrice) << "and was not over";
  EXPECT_NEAR(kPrice - price->RealValue(), paid, 1e-9) << "what left the wallet is what the pad received";
}

// Milliseconds the visit runs before the kill.
INSTANTIATE_TEST_SUITE_P(UnlockPad, KilledDuringAPadVisit,
                         ::testing::Values(20, 45, 70, 95, 120, 150, 185, 230),
                         [](const auto& info) { return "After" + std::to_string(info.param) + "ms"; });

}  // namespace
}  // namespace Generic
