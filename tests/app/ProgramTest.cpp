// The woolwood program as a player or a script meets it: flags, validation, headless runs, saves.
#include <sys/wait.h>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/render/ProgramRun.h"

namespace {

using ::testing::HasSubstr;

using Result = render::testing::ProgramResult;

Result run(const std::string& arguments) { return render::testing::runProgram(arguments); }

std::filesystem::path scratchFolder(const std::string& name) {
  auto folder = std::filesystem::temp_directory_path() /
                ("woolwood-program-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(Program, BadFlagsAndValuesGiveOneLineAndExitCodeTwo) {
  const auto folder = scratchFolder("flags");
  const std::string save = " --headless --save-dir " + folder.string();
  struct Case {
    const char* arguments;
    const char* says;
  };
  const Case cases[] = {
      {"--no-such-flag", "--no-such-flag"},
      {"--seconds abc", "--seconds: expected a number of seconds from 0 to 10000000, got 'abc'"},
      {"--seconds -3", "got '-3'"},
      {"--seconds nan", "got 'nan'"},
      {"--seconds 1e19", "got '1e19'"},
      {"--seconds 1e308", "got '1e308'"},
      {"--seed -1", "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
      {"--seed 18446744073709551616", "got '18446744073709551616'"},
      {"--seed 7x", "got '7x'"},
      {"--speed 0", "--speed: expected a factor from 0.01 to 1000, got '0'"},
      {"--speed fast", "got 'fast'"},
      {"--assets /nonexistent/woolwood", "--assets"},
      {"--analytics-log /nonexistent/woolwood/events.jsonl",
       "--analytics-log: cannot open log file '/nonexistent/woolwood/events.jsonl'"},
      {"--scene", "--scene: expected a value, got the flag '--headless'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result result = run(c.arguments + save);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    EXPECT_THAT(result.output, HasSubstr(c.says));
  }
  const Result windowed = run("--speed 2 --save-dir " + folder.string());
  EXPECT_EQ(windowed.exitCode, 2);
  EXPECT_THAT(windowed.output, HasSubstr("--speed requires --headless"));
  const Result none = run("--seconds 0 --seed 18446744073709551615" + save);
  EXPECT_EQ(none.exitCode, 0) << none.output;
  EXPECT_THAT(none.output, HasSubstr("0 frames (0.00 s of game time)"));
  std::filesystem::remove_all(folder);
  EXPECT_EQ(run("--help").exitCode, 0);
  EXPECT_THAT(run("--version").output, HasSubstr("woolwood "));
}

TEST(Program, ShippedAssetsValidateAndABrokenCopyIsRefusedNamingFileObjectAndField) {
  const Result sound = run("--validate");
  EXPECT_EQ(sound.exitCode, 0) << sound.output;

  const auto folder = scratchFolder("broken");
  std::filesystem::copy(WOOLWOOD_SOURCE_ASSETS, folder, std::filesystem::copy_options::recursive);
  std::ifstream in(folder / "scenes/Sample.json");
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string scene = text.str();
  const std::string good = "\"degreesPerSecond\": 90,";
  ASSERT_NE(scene.find(good), std::string::npos);
  scene.replace(scene.find(good), good.size(), "\"degreesPerSecond\": \"fast\",");
  std::ofstream(folder / "scenes/Sample.json") << scene;

  const Result broken = run("--validate --assets " + folder.string());
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_THAT(broken.output, HasSubstr("scenes/Sample.json: object 'Crate', component Spinner, "
                                       "field 'degreesPerSecond': expected a number"));
  const Result refused = run("--headless --seconds 1 --scene Sample --save-dir " +
                             (folder / "save").string() + " --assets " + folder.string());
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_THAT(refused.output, HasSubstr("field 'degreesPerSecond'"));
  std::filesystem::remove_all(folder);
}

TEST(Program, SpeedPacesAHeadlessRunToTheWallClock) {
  const auto folder = scratchFolder("speed");
  const std::string arguments = "--headless --scene Sample --seconds 1 --save-dir " + folder.string();
  const auto began = std::chrono::steady_clock::now();
  const Result paced = run(arguments + " --speed 2");
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  ASSERT_EQ(paced.exitCode, 0) << paced.output;
  EXPECT_THAT(paced.output, HasSubstr("60 frames (1.00 s of game time)"));
  // One game second at twice real time: its last frame starts after 59/60 of half a second.
  EXPECT_GE(wallSeconds, 0.49);
  std::filesystem::remove_all(folder);
}

TEST(Program, HeadlessRunSimulatesTheGivenGameTime) {
  const auto folder = scratchFolder("run");
  const Result result = run("--headless --scene Sample --seconds 2 --seed 3 --save-dir " + folder.string());
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("120 frames (2.00 s of game time) in scene 'Sample'"));
  EXPECT_THAT(result.output, HasSubstr("'Light' is off"));
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Program, FirstRunMarksTheSaveSendsNewUserOnceAndLoadsTheGame) {
  const auto folder = scratchFolder("boot");
  const std::string save = " --save-dir " + (folder / "save").string();
  const std::string events = (folder / "events.jsonl").string();

  const Result first = run("--headless --seconds 3" + save + " --analytics-log " + events);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_THAT(first.output, HasSubstr("in scene 'GamePlay'"));
  const std::string firstEvents = readFile(events);
  EXPECT_EQ(std::count(firstEvents.begin(), firstEvents.end(), '\n'), 1) << firstEvents;
  EXPECT_THAT(firstEvents, HasSubstr("\"event\":\"new_user\""));

  const Result dump = run("--dump-save" + save);
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_THAT(dump.output, HasSubstr("firstPlay=0\n"));
  EXPECT_THAT(dump.output, HasSubstr("treeArea=0\n")) << "the open room's flag is written on its first read";
  EXPECT_THAT(dump.output, HasSubstr("sheepArea=1\n"));

  const Result second = run("--headless --seconds 3" + save + " --analytics-log " + events);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(readFile(events), "") << "a later start sends nothing";
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

TEST(Program, ServicesSceneTellsItsStoryHeadless) {
  const auto folder = scratchFolder("services");
  const Result result = run("--headless --scene Services --seconds 8 --save-dir " + folder.string());
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::size_t setOff = result.output.find("'Walker' sets off");
  const std::size_t entered = result.output.find("'Walker' walked into 'Zone'");
  const std::size_t grown = result.output.find("'Beacon' has grown");
  const std::size_t arrived = result.output.find("'Walker' arrived at (0.");
  ASSERT_NE(setOff, std::string::npos) << result.output;
  ASSERT_NE(entered, std::string::npos) << result.output;
  ASSERT_NE(grown, std::string::npos) << result.output;
  ASSERT_NE(arrived, std::string::npos) << result.output;
  EXPECT_LT(setOff, entered);
  EXPECT_LT(entered, grown);
  std::filesystem::remove_all(folder);
}

}  // namespace
