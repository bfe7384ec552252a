// woolwood --autoplay as a person or a script runs it: the summary, the report and plot files, the
// stall, the flags it needs, and the player's own save left alone.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/render/ProgramRun.h"

namespace {

using ::testing::HasSubstr;
using Result = render::testing::ProgramResult;

// The process id keeps test processes running side by side out of each other's folders, and
// whatever an earlier run left under the same name is removed first.
std::filesystem::path scratch(const std::string& name) {
  auto folder = std::filesystem::temp_directory_path() /
                ("woolwood-autoplay-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A file that cannot be opened reads as an empty string, so a missing report shows up as a failed
// content check.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AutoplayProgram, PlaysAFreshGameInMemoryAndWritesItsReportAndPlot) {
  const auto folder = scratch("run");
  const auto report = folder / "run.csv";
  const auto plot = folder / "run.svg";
  // A home of its own: the run must not create the player's save there.
  const std::string home = "HOME=" + folder.string() + " XDG_DATA_HOME=" + (folder / "data").string() + " ";
  // The 240 seconds are game time, which is why the summary has to speak of 4:00.
  const Result result = render::testing::runProgram(
      "--headless --autoplay --seed 2 --seconds 240 --report " + report.string() + " --plot " + plot.string(),
      home);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("autoplay: time limit at 4:00 of game time"));
  EXPECT_THAT(result.output, HasSubstr("Sheep Meadow"));
  EXPECT_THAT(result.output, HasSubstr("customers served: "));
  const std::string csv = readFile(report);
  // rfind limited to position 0 can match only at the start, which makes this a test for the
  // header's prefix; further columns may follow.
  EXPECT_EQ(
      csv.rfind("minute,money,earned,spent,rooms,sub_rooms,shelves,staff,customers_served,customers_lost,",
                0),
      0u)
      << csv;
  // 240 seconds make four full minutes, hence four rows under the header.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 4) << "a header and a row per game minute";
  EXPECT_THAT(readFile(plot), HasSubstr("</svg>"));
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / "woolwood")) << "no save of the player's was made";
  std::filesystem::remove_all(folder);
}

TEST(AutoplayProgram, StopsAtAStallAndSaysSo) {
  // The introduction alone holds everything still for several seconds.
  const Result result = render::testing::runProgram("--headless --autoplay --stall-seconds 3 --seconds 60");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The last digit is left open: a stall reported anywhere from 0:00 to 0:09 passes, so the exact
  // moment may shift with the introduction.
  EXPECT_THAT(result.output, HasSubstr("autoplay: stall (nothing changed for 3 s) at 0:0"));
}

TEST(AutoplayProgram, ItsFlagsNeedAutoplayAndAFileItCannotWriteIsOneLine) {
  for (const char* arguments :
       {"--headless --report x.csv", "--headless --plot x.svg", "--stall-seconds 5"}) {
    SCOPED_TRACE(arguments);
    const Result result = render::testing::runProgram(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.output, HasSubstr("requires --autoplay"));
  }
  // The built-in player plays the main site only; in another scene it would stand still for hours.
  for (const char* scene : {"GamePlay", "Boot"}) {
    SCOPED_TRACE(scene);
    const Result result =
        render::testing::runProgram(std::string("--headless --autoplay --seconds 1 --scene ") + scene);
    EXPECT_EQ(result.exitCode, 0) << result.output;
  }
  {
    const Result result = render::testing::runProgram("--headless --autoplay --seconds 1 --scene Workshop");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.output,
                HasSubstr("woolwood: --autoplay plays the main site (scene GamePlay), not scene "
                          "'Workshop' (see --help)\n"));
    EXPECT_THAT(result.output, ::testing::Not(HasSubstr(" frames (")));
  }
  // Refused before the run, not after hours of play.
  for (const char* flag : {"--report", "--plot"}) {
    SCOPED_TRACE(flag);
    const Result result = render::testing::runProgram(std::string("--headless --autoplay --seconds 5 ") +
                                                      flag + " /nonexistent-folder/progress");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.output, HasSubstr(std::string("woolwood: ") + flag +
                                         ": cannot write /nonexistent-folder/progress: No such file or "
                                         "directory\n"));
    EXPECT_THAT(result.output, ::testing::Not(HasSubstr(" frames (")));
  }
}

}  // namespace
