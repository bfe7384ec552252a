// The woolwood program as a player or a script meets it: flags, validation, headless runs, saves.
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/render/ProgramRun.h"

namespace {

using ::testing::HasSubstr;

using Result = render::testing::ProgramResult;

// Shorthand for runs in the test's own environment; tests that need another user call runProgram
// with a launcher.
Result run(const std::string& arguments) { return render::testing::runProgram(arguments); }

// Gives each test an empty folder named after it and the process, such as
// woolwood-program-flags-1234. Removing it at the end is left to the test, so a failed ASSERT
// leaves the folder in place to look at.
std::filesystem::path scratchFolder(const std::string& name) {
  auto folder = std::filesystem::temp_directory_path() /
                ("woolwood-program-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(Program, BadFlagsAndValuesGiveOneLineAndExitCodeTwo) {
  const auto folder = scratchFolder("flags");
  // It is appended after each case's arguments, so its first word is what a flag without a value
  // runs into: the bare "--scene" case expects '--headless' in its message for that reason.
  const std::string save = " --headless --save-dir " + folder.string();
  struct Case {
    const char* arguments;
    const char* says;
  };
  // The seed cases sit on both sides of the 64-bit range: -1 is just below it and
  // 18446744073709551616 is one more than the largest value. The seconds cases include numbers
  // that parse well but exceed 10000000, and "nan", which no plain comparison with the limits
  // would catch as too small or too large.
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
    // Exactly one line break means that no usage text or second message follows the error.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    EXPECT_THAT(result.output, HasSubstr(c.says));
  }
  // This command leaves out --headless on purpose, so it cannot use the shared `save` text.
  const Result windowed = run("--speed 2 --save-dir " + folder.string());
  EXPECT_EQ(windowed.exitCode, 2);
  EXPECT_THAT(windowed.output, HasSubstr("--speed requires --headless"));
  // Both limits are inclusive: zero seconds and the largest 64-bit seed are accepted, and the run
  // ends well after 0 frames.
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
  // The whole asset tree is copied so that the one edited field is the only difference from the
  // assets that have just validated.
  std::filesystem::copy(WOOLWOOD_SOURCE_ASSETS, folder, std::filesystem::copy_options::recursive);
  std::ifstream in(folder / "scenes/Sample.json");
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string scene = text.str();
  const std::string good = "\"degreesPerSecond\": 90,";
  // Stops here if the sample scene was reworded; replace would otherwise throw on the position
  // npos.
  ASSERT_NE(scene.find(good), std::string::npos);
  // A quoted word in place of the number keeps the file well-formed JSON, so the refusal has to
  // come from the check of the field's type and not from the parser.
  scene.replace(scene.find(good), good.size(), "\"degreesPerSecond\": \"fast\",");
  // The temporary stream is closed at the end of this statement, so the edited scene is on disk
  // before the program starts.
  std::ofstream(folder / "scenes/Sample.json") << scene;

  const Result broken = run("--validate --assets " + folder.string());
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_THAT(broken.output, HasSubstr("scenes/Sample.json: object 'Crate', component Spinner, "
                                       "field 'degreesPerSecond': expected a number"));
  // The same fault must also stop an ordinary run, not only --validate, and again with exit code
  // 1.
  const Result refused = run("--headless --seconds 1 --scene Sample --save-dir " +
                             (folder / "save").string() + " --assets " + folder.string());
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_THAT(refused.output, HasSubstr("field 'degreesPerSecond'"));
  std::filesystem::remove_all(folder);
}

TEST(Program, SpeedPacesAHeadlessRunToTheWallClock) {
  const auto folder = scratchFolder("speed");
  const std::string arguments = "--headless --scene Sample --seconds 1 --save-dir " + folder.string();
  // A steady clock is used because a change of the system time during the run must not alter the
  // measured span.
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
  // At 60 frames per game second, two seconds make 120 frames.
  EXPECT_THAT(result.output, HasSubstr("120 frames (2.00 s of game time) in scene 'Sample'"));
  EXPECT_THAT(result.output, HasSubstr("'Light' is off"));
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// Yields an empty string for a file that cannot be opened.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Program, FirstRunMarksTheSaveSendsNewUserOnceAndLoadsTheGame) {
  const auto folder = scratchFolder("boot");
  const std::string save = " --save-dir " + (folder / "save").string();
  // The log lies beside the save folder, so the save folder holds only what the program itself
  // puts there.
  const std::string events = (folder / "events.jsonl").string();

  const Result first = run("--headless --seconds 3" + save + " --analytics-log " + events);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_THAT(first.output, HasSubstr("in scene 'GamePlay'"));
  const std::string firstEvents = readFile(events);
  // The log holds one event per line, so a single line break means a single event.
  EXPECT_EQ(std::count(firstEvents.begin(), firstEvents.end(), '\n'), 1) << firstEvents;
  EXPECT_THAT(firstEvents, HasSubstr("\"event\":\"new_user\""));

  const Result dump = run("--dump-save" + save);
  EXPECT_EQ(dump.exitCode, 0);
  // The line break in the pattern pins the end of the value: "sheepArea=1" alone would also match
  // a value of 10.
  EXPECT_THAT(dump.output, HasSubstr("firstPlay=0\n"));
  EXPECT_THAT(dump.output, HasSubstr("treeArea=0\n")) << "the open room's flag is written on its first read";
  EXPECT_THAT(dump.output, HasSubstr("sheepArea=1\n"));

  // The second start uses the same save and the same log path. The log must come back empty, so
  // the first run's line has to be gone and no new one added.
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
  // These checks come before the comparisons because npos is the largest size_t: a missing "walked
  // into" line would otherwise count as coming after the start.
  ASSERT_NE(setOff, std::string::npos) << result.output;
  ASSERT_NE(entered, std::string::npos) << result.output;
  ASSERT_NE(grown, std::string::npos) << result.output;
  ASSERT_NE(arrived, std::string::npos) << result.output;
  // The order required is setting off, entering the zone, then growth. The arrival only has to
  // appear somewhere in the output.
  EXPECT_LT(setOff, entered);
  EXPECT_LT(entered, grown);
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa". `fragment` must not be empty, since an empty text matches at every position.
int occurrences(const std::string& text, const std::string& fragment) {
  int count = 0;
  for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
    ++count;
  return count;
}

// Every file of a folder with its bytes, to show that a command changed nothing.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  // Keys are bare file names from this one folder, without descending into subfolders. Comparing
  // two of these maps therefore notices a file added, removed or renamed as well as one whose
  // bytes changed; permissions and times are not part of it.
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = readFile(entry.path());
  return files;
}

TEST(Program, ExportImportExportGivesTheSameFileAndABadImportChangesNothing) {
  const auto folder = scratchFolder("transfer");
  const std::string save = " --save-dir " + (folder / "save").string();
  // A short run creates the save that the rest of the test exports.
  ASSERT_EQ(run("--headless --seconds 3" + save).exitCode, 0);
  const fs::path first = folder / "first.json";
  const Result exported = run("--export-save " + first.string() + save);
  ASSERT_EQ(exported.exitCode, 0) << exported.output;
  EXPECT_THAT(readFile(first),
              HasSubstr("\"firstPlay\": {\n      \"type\": \"int\",\n      \"value\": 0\n    }"));

  const Result imported = run("--import-save " + first.string() + save);
  ASSERT_EQ(imported.exitCode, 0) << imported.output;
  EXPECT_THAT(imported.output, HasSubstr("imported "));
  const fs::path second = folder / "second.json";
  ASSERT_EQ(run("--export-save " + second.string() + save).exitCode, 0);
  // Comparing the bytes covers key order, types and layout as well as the values, so a key lost or
  // retyped by the import would show.
  EXPECT_EQ(readFile(second), readFile(first));

  // A bad money text deep in an otherwise good file: refused whole, in one line.
  std::string text = readFile(first);
  // Despite its name this is the "Haptic" entry, used as the place after which a money entry is
  // spliced in.
  const std::string wallet = "\"Haptic\": {\n      \"type\": \"int\",\n      \"value\": 0\n    }";
  ASSERT_NE(text.find(wallet), std::string::npos);
  // The result is still valid JSON with the right type for money, so only a check of the text
  // "lots" itself can refuse it.
  text.replace(text.find(wallet), wallet.size(),
               wallet + ",\n    \"money\": {\"type\": \"string\", \"value\": \"lots\"}");
  std::ofstream(folder / "bad.json") << text;
  // Taken after the successful import, so the later comparison concerns the refused one alone.
  const auto before = snapshot(folder / "save");
  const Result refused = run("--import-save " + (folder / "bad.json").string() + save);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(std::count(refused.output.begin(), refused.output.end(), '\n'), 1) << refused.output;
  EXPECT_THAT(refused.output, HasSubstr("keys.\"money\": a money key holds a money text"));
  EXPECT_THAT(refused.output, HasSubstr("the saved game was not changed"));
  EXPECT_TRUE(snapshot(folder / "save") == before) << "the refused import changed the save";
  fs::remove_all(folder);
}

// An export aimed at the save itself, its log or a backup would write JSON over the game.
TEST(Program, ExportSaveRefusesToWriteOverTheSaveOrItsBackups) {
  const auto folder = scratchFolder("export-over");
  const fs::path save = folder / "save";
  // Two starts in a row, so the save has been both created and opened again before its files are
  // recorded.
  ASSERT_EQ(run("--headless --seconds 2 --save-dir " + save.string()).exitCode, 0);
  ASSERT_EQ(run("--headless --seconds 2 --save-dir " + save.string()).exitCode, 0);
  const auto before = snapshot(save);
  // The three names stand for the database, one of its numbered backups and SQLite's write-ahead
  // log.
  for (const std::string name : {"prefs.sqlite3", "prefs.sqlite3.backup-1", "prefs.sqlite3-wal"}) {
    SCOPED_TRACE(name);
    // Through a path of another spelling too: the folder, then back into it.
    const fs::path target = save / ".." / "save" / name;
    const Result refused = run("--export-save " + target.string() + " --save-dir " + save.string());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.output, HasSubstr("is a file of the saved game itself; nothing was written"));
    EXPECT_EQ(std::count(refused.output.begin(), refused.output.end(), '\n'), 1) << refused.output;
  }
  EXPECT_TRUE(snapshot(save) == before) << "an export changed the save";
  // Besides having the same bytes, the save must still open and list its keys.
  const Result played = run("--dump-save --save-dir " + save.string());
  EXPECT_EQ(played.exitCode, 0) << played.output;
  fs::remove_all(folder);
}

TEST(Program, DumpSaveChangesNothingAndSaysInOneLineThatASaveIsDamaged) {
  const auto folder = scratchFolder("dump");
  const fs::path save = folder / "save";
  fs::create_directories(save);
  // 5000 letters x lack the header an SQLite file begins with, which leads to the "file is not a
  // database" wording expected below.
  std::ofstream(save / "prefs.sqlite3") << std::string(5000, 'x');
  const auto before = snapshot(save);
  const Result damaged = run("--dump-save --save-dir " + save.string());
  EXPECT_EQ(damaged.exitCode, 1);
  // The whole output is compared, so a further line of any kind fails the test.
  EXPECT_EQ(damaged.output, "woolwood: the saved game " + (save / "prefs.sqlite3").string() +
                                " is damaged (file is not a database); it was left as it is\n");
  EXPECT_TRUE(snapshot(save) == before) << "nothing moved aside, nothing created";

  // A folder without a save is no error: the exit code is 0, and looking for a save must not
  // create the folder.
  const Result none = run("--dump-save --save-dir " + (folder / "none").string());
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_THAT(none.output, HasSubstr("no saved game in"));
  EXPECT_FALSE(fs::exists(folder / "none"));
  fs::remove_all(folder);
}

TEST(Program, EveryStartKeepsABackupAndADamagedSaveComesBackFromTheNewest) {
  const auto folder = scratchFolder("backups");
  const fs::path save = folder / "save";
  // Four starts are one more than the three backups kept, so the oldest has to be dropped: 2, 3
  // and 4 remain.
  for (int start = 0; start < 4; ++start)
    ASSERT_EQ(run("--headless --seconds 1 --save-dir " + save.string()).exitCode, 0);
  EXPECT_TRUE(fs::exists(save / "prefs.sqlite3.backup-4"));
  EXPECT_TRUE(fs::exists(save / "prefs.sqlite3.backup-2"));
  EXPECT_FALSE(fs::exists(save / "prefs.sqlite3.backup-1")) << "the three newest are kept";
  // This listing is the reference for the restored save at the end.
  const std::string saved = run("--dump-save --save-dir " + save.string()).output;
  ASSERT_THAT(saved, HasSubstr("firstPlay=0\n"));

  std::ofstream(save / "prefs.sqlite3", std::ios::trunc) << std::string(8192, 'x');
  // SQLite can read committed pages from its write-ahead log, so the log goes too and the database
  // file is left with nothing but the damage. Removing a file that is not there is no error.
  fs::remove(save / "prefs.sqlite3-wal");
  // Zero seconds make the start restore the backup without any play after it, so the listing can
  // be compared with the earlier one.
  const Result restored = run("--headless --seconds 0 --save-dir " + save.string());
  EXPECT_EQ(restored.exitCode, 0);
  EXPECT_THAT(restored.output, HasSubstr("is damaged (file is not a database); moved it to "));
  EXPECT_THAT(restored.output, HasSubstr("restored the backup prefs.sqlite3.backup-4 of an earlier start"));
  EXPECT_EQ(occurrences(restored.output, "[error]"), 1) << restored.output;
  EXPECT_EQ(run("--dump-save --save-dir " + save.string()).output, saved);
  fs::remove_all(folder);
}

// Runs the program as user nobody when the tests run as root (who may write any folder), so that
// a folder with its write bits off really cannot be written. Empty when that cannot be arranged.
std::optional<std::string> launcherForOtherUser() {
  // An empty prefix means the tests already run as an ordinary user; it differs from nullopt,
  // which makes the caller skip.
  if (::geteuid() != 0) return std::string();
  // Changing the user alone is not enough: supplementary groups kept from root could still grant
  // access to files, so they are dropped as well.
  const std::string setpriv = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  // The trial run with --version finds out whether setpriv exists and the other user can reach the
  // program. The closing env starts the command after it and also accepts NAME=value settings in
  // front of that command.
  const Result probe = render::testing::runProgram("--version", setpriv + "env ");
  if (probe.exitCode != 0) return std::nullopt;  // nobody cannot run this build where it lies
  return setpriv + "env ";
}

TEST(Program, ASaveFolderThatCannotBeWrittenIsReadAndPlayedOnWithOneLine) {
  const std::optional<std::string> asNobody = launcherForOtherUser();
  if (!asNobody) GTEST_SKIP() << "user nobody cannot run the program from this build folder";
  const auto folder = scratchFolder("readonly");
  const fs::path save = folder / "save";
  // The save is made and listed by the test's own user while the folder can still be written,
  // which gives the listing to compare with.
  ASSERT_EQ(run("--headless --seconds 2 --save-dir " + save.string()).exitCode, 0);
  const std::string saved = run("--dump-save --save-dir " + save.string()).output;
  // The other user needs read and search rights on the parent folder to reach the save at all;
  // write rights stay with the owner.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  // The files and the folder are closed separately: file bits stop changes to existing contents,
  // while the folder's bits stop creating, renaming and deleting entries, such as a new backup or
  // log.
  for (const fs::directory_entry& entry : fs::directory_iterator(save))
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(save, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const auto before = snapshot(save);

  // Reading has to work without creating a file in the folder, and the text must equal the owner's
  // listing exactly.
  const Result dump = render::testing::runProgram("--dump-save --save-dir " + save.string(), *asNobody);
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_EQ(dump.output, saved) << "the save reads as it is, not as an empty one";

  const Result played =
      render::testing::runProgram("--headless --seconds 3 --save-dir " + save.string(), *asNobody);
  // A folder that cannot be written doesn't fail the run: it ends with code 0 and reports the lost
  // progress as a single error.
  EXPECT_EQ(played.exitCode, 0) << played.output;
  EXPECT_THAT(played.output, HasSubstr("[error] Cannot write the save folder " + save.string() +
                                       "; playing on a copy of the saved game; progress will not be kept"));
  EXPECT_EQ(occurrences(played.output, "[error]"), 1) << played.output;
  EXPECT_TRUE(snapshot(save) == before) << "the save was changed";
  // Deleting entries needs write permission on their folder, so without this step remove_all would
  // fail for an ordinary user.
  fs::permissions(save, fs::perms::owner_all);
  fs::remove_all(folder);
}

}  // namespace
