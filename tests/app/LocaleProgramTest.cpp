// The program under a language that writes a decimal comma: money earned and spent there is saved
// with "." and reads back to the same amount under the classic locale.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/currency/IdleCurrency.h"
#include "tests/render/ProgramRun.h"
#include "tests/support/GermanLocale.h"

namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;

const fs::path kRecording =
    fs::path(WOOLWOOD_SOURCE_ASSETS).parent_path() / "tests/game/replays/FirstVisit.jsonl";

// The value of `key` in a `--dump-save` listing, or nullopt.
std::optional<std::string> dumpedValue(const std::string& dump, const std::string& key) {
  std::smatch match;
  if (!std::regex_search(dump, match, std::regex("(^|\n)" + key + "=([^\n]*)"))) return std::nullopt;
  return match[2].str();
}

TEST(ProgramUnderADecimalCommaLanguage, SavesMoneyWithAPointThatTheClassicLocaleReadsBack) {
  const testsupport::BuiltLocale& german = testsupport::germanLocale();
  ASSERT_TRUE(german.error.empty()) << german.error;
  const fs::path folder = fs::temp_directory_path() / ("woolwood-locale-run-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  {
    // The recorded first visit is played after the introduction.
    auto store = engine::SqlitePreferenceStore::open(folder);
    store->setInt("initTutorial", 1);
    store->save();
  }
  const std::string save = " --save-dir " + folder.string();

  // The recorded visit takes the cash box's money and pays for the meadow's pad with part of it.
  const render::testing::ProgramResult played = render::testing::runProgram(
      "--headless --scene GamePlay --seconds 12 --seed 1 --replay-input " + kRecording.string() + save,
      "LC_ALL=" + german.name + " ");
  ASSERT_EQ(played.exitCode, 0) << played.output;
  EXPECT_THAT(played.output, HasSubstr("(12,00 s of game time)"))
      << "the run really was under the comma locale";

  const render::testing::ProgramResult dump = render::testing::runProgram("--dump-save" + save, "LC_ALL=C ");
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  const std::optional<std::string> money = dumpedValue(dump.output, "money");
  ASSERT_TRUE(money) << dump.output;
  EXPECT_EQ(money->find(','), std::string::npos) << *money;
  EXPECT_NE(money->find('.'), std::string::npos) << *money;
  const std::optional<Generic::IdleCurrency> amount = Generic::IdleCurrency::ParseDashString(*money);
  ASSERT_TRUE(amount) << *money;
  EXPECT_NEAR(amount->RealValue(), 600, 1e-6) << "1,100 from the cash box less the meadow's 500";

  // Started again under the classic locale, the wallet shows the same amount.
  const render::testing::ProgramResult again =
      render::testing::runProgram("--headless --scene GamePlay --seconds 1 --dump-scene" + save, "LC_ALL=C ");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_THAT(again.output, HasSubstr("\"text\": \"600\"")) << "the money label";
  fs::remove_all(folder);
}

}  // namespace
