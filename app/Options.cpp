/*
 * Turns argv into a filled Options through CLI11, or into an exit code that main returns at once.
 * The small helpers above parseOptions do the strict text checks: each check gives an empty string
 * for a good value and the fault's wording otherwise. parseOptions registers the flags, their
 * checks and the rules between them, and nothing is read until app.parse runs them. The window
 * size and the sample count pass through local strings and are converted after parsing. Faults in
 * the command line end as one line on standard error and exit code 2.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <regex>

#include <CLI/CLI.hpp>

namespace woolwood {

namespace {

constexpr int kLargestWindowSide = 16384;
// Also the upper limit of --at and --stall-seconds. At 60 frames a second it makes 600,000,000
// frames, which fits even a 32-bit frame count.
constexpr double kLongestRunSeconds = 10'000'000;  // about 115 days of game time
// Must stay above zero, because the paced headless loop divides game time by the speed. At 0.01 a
// frame of 1/60 s takes about 1.67 s of wall time.
constexpr double kSlowestSpeed = 0.01;
constexpr double kFastestSpeed = 1000;
constexpr const char* kAutoplayScene = "GamePlay";  // the main site, where the built-in player plays
constexpr const char* kBootScene = "Boot";          // which hands over to it

// "540x960" into its two sides; false for anything else.
bool parseWindowSize(const std::string& text, int& width, int& height) {
  // Built once, on the first call. Five digits at most keep std::stoi within an int: "99999x1"
  // matches here and is then refused by the limit below. By that point `width` and `height` are
  // already written, so callers must not use them after a false.
  static const std::regex pattern(R"(([0-9]{1,5})x([0-9]{1,5}))");
  std::smatch match;
  if (!std::regex_match(text, match, pattern)) return false;
  width = std::stoi(match[1].str());
  height = std::stoi(match[2].str());
  return width > 0 && height > 0 && width <= kLargestWindowSide && height <= kLargestWindowSide;
}

// The whole text as a finite decimal number: no "nan", "inf", hexadecimal or trailing characters.
std::optional<double> parseDecimal(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and takes no leading space or plus sign. It does read "nan" and
  // "inf", hence the isfinite test; "10s" stops before the end, and "1e999" gives a range error.
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The whole text as a decimal whole number that fits 64 bits without a sign.
std::optional<std::uint64_t> parseWhole(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  // An unsigned target makes from_chars refuse "-1" rather than wrap it, and 18446744073709551616,
  // one too many for 64 bits, comes back as an error.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Prints a limit for an error message. Whole numbers avoid "%g", whose six significant digits
// would turn 10000000 into "1e+07"; 0.01 still prints as "0.01".
std::string shown(double number) {
  char text[32];
  std::snprintf(text, sizeof text, number == std::floor(number) ? "%.0f" : "%g", number);
  return text;
}

// Registers `name` as a number from `lowest` to `highest`, stored in `target` once it passes.
template <class Target>
CLI::Option* addNumber(CLI::App& app, const std::string& name, Target& target, double lowest, double highest,
                       const std::string& what, const std::string& help) {
  // The lambdas run later, inside app.parse: the check therefore copies the limits and wording,
  // while `target` is held by reference and must outlive the parse. CLI11 runs them in the order
  // added and stops at the first fault, so `each` may dereference the result without testing it;
  // keep it after `check`.
  return app.add_option(name, help)
      ->type_name("NUMBER")
      ->check([=](const std::string& text) {
        const std::optional<double> value = parseDecimal(text);
        if (value && *value >= lowest && *value <= highest) return std::string();
        return "expected " + what + " from " + shown(lowest) + " to " + shown(highest) + ", got '" + text +
               "'";
      })
      ->each([&target](const std::string& text) { target = *parseDecimal(text); });
}

// Seeds don't go through addNumber, because a double cannot tell 9007199254740993 from
// 9007199254740992.
CLI::Option* addSeed(CLI::App& app, std::optional<std::uint64_t>& target) {
  return app.add_option("--seed", "Seed of the game's random numbers, for reproducible runs")
      ->type_name("N")
      ->check([](const std::string& text) {
        return parseWhole(text)
                   ? std::string()
                   : "expected a whole number from 0 to 18446744073709551615, got '" + text + "'";
      })
      ->each([&target](const std::string& text) { target = *parseWhole(text); });
}

// CLI11 hands an option the next argument even when that is the next flag ("--scene --headless").
std::string notAFlag(const std::string& text) {
  // Searching back from position 0 makes this a prefix test. A path that really begins with two
  // dashes can still be given as "./--name".
  return text.rfind("--", 0) == 0 ? "expected a value, got the flag '" + text + "'" : std::string();
}

// CLI11 words some faults over several lines; the program promises one.
std::string oneLine(std::string text) {
  // Newlines become spaces before the trim, so a final newline goes too: "a\nb\n" ends as "a b".
  for (char& c : text)
    if (c == '\n') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
  CLI::App app{"Woolwood: run a wool, wood and stone workshop."};
  // The CallForVersion handler below prints its own text, so a change of wording belongs in both
  // places.
  app.set_version_flag("--version", std::string("woolwood ") + WOOLWOOD_VERSION);
  auto* headless = app.add_flag("--headless", options.headless, "Run without a window (fixed 1/60 s frames)");
  app.add_option("--scene", options.scene, "Scene to start in (default: the boot scene)")->check(notAFlag);
  addNumber(app, "--seconds", options.seconds, 0, kLongestRunSeconds, "a number of seconds",
            "Simulate this many seconds of game time, then exit");
  addNumber(app, "--speed", options.speed, kSlowestSpeed, kFastestSpeed, "a factor",
            "Headless: pace game time to wall time times this factor (1 is real time; default unpaced)")
      ->needs(headless);
  addSeed(app, options.seed);
  app.add_option("--save-dir", options.saveDir, "Folder of the saved game (default: the user's data folder)")
      ->check(notAFlag);
  // The order of the checks decides the message: a swallowed flag is reported as a flag, not as a
  // missing folder.
  app.add_option("--assets", options.assets, "Folder the scenes and templates are read from")
      ->check(notAFlag)
      ->check(CLI::ExistingDirectory);
  app.add_flag("--validate", options.validate, "Check every scene and template, list every fault, exit");
  auto* reset = app.add_flag("--reset-save", options.resetSave, "Forget the saved game before starting");
  auto* dump = app.add_flag("--dump-save", options.dumpSave,
                            "Print every saved key and value, one per line, and exit");
  auto* exportSave = app.add_option("--export-save", options.exportSave,
                                    "Write the whole saved game to this JSON file, then exit")
                         ->check(notAFlag);
  auto* importSave =
      app.add_option("--import-save", options.importSave,
                     "Replace the whole saved game with this JSON file (checked first), then exit")
          ->check(notAFlag)
          ->check(CLI::ExistingFile);
  // Each of these is a whole run of its own.
  dump->excludes(exportSave)->excludes(importSave)->excludes(reset);
  // CLI11 applies an exclusion in both directions, so each pair is named once: three for dump, two
  // for export and one for import cover the six pairs among the four options.
  exportSave->excludes(importSave)->excludes(reset);
  importSave->excludes(reset);
  app.add_option("--analytics-log", options.analyticsLog,
                 "Also write every design event to this JSON Lines file")
      ->check(notAFlag);
  app.add_option("--record-input", options.recordInput,
                 "Record every input event with its frame to this file")
      ->check(notAFlag);
  app.add_option("--replay-input", options.replayInput,
                 "Play input back from a recording made with --record-input")
      ->check(notAFlag)
      ->check(CLI::ExistingFile);
  app.add_flag("--dump-scene", options.dumpScene, "Print the loaded scene's objects as JSON after the run");
  auto* autoplay = app.add_flag("--autoplay", options.autoplay,
                                "Let the built-in player play the main site (a fresh game in memory unless "
                                "--save-dir is given)");
  app.add_option("--report", options.report,
                 "With --autoplay: write its progress, a row per game minute, as CSV")
      ->needs(autoplay);
  app.add_option("--plot", options.plot, "With --autoplay: draw its progress into this SVG file")
      ->needs(autoplay);
  addNumber(app, "--stall-seconds", options.stallSeconds, 1, kLongestRunSeconds, "a number of seconds",
            "With --autoplay: stop when nothing has changed for this many game seconds (default 300)")
      ->needs(autoplay);
  // One option sets two fields, so its text waits here until the parse is over. Empty means the
  // flag was not given, and the defaults in Options stand.
  std::string window;
  app.add_option("--window", window, "Window size in pixels, WIDTHxHEIGHT (default 540x960)")
      ->check([](const std::string& text) {
        // Only the verdict counts here; the sizes are parsed again into `options` after the parse.
        int w = 0, h = 0;
        return parseWindowSize(text, w, h) ? std::string()
                                           : "expected WIDTHxHEIGHT such as 540x960, each side 1 to " +
                                                 std::to_string(kLargestWindowSide) + ", got '" + text + "'";
      });
  auto* screenshot = app.add_option("--screenshot", options.screenshot,
                                    "Draw the frame at the --at game time into this PNG file, then exit")
                         ->check(notAFlag);
  addNumber(app, "--at", options.at, 0, kLongestRunSeconds, "a number of seconds",
            "Game seconds at which --screenshot takes its frame (default 0)")
      ->needs(screenshot);
  // This also keeps --at and --speed apart, since the first needs --screenshot and the second
  // --headless.
  screenshot->excludes(headless);
  std::string msaa;
  app.add_option("--msaa", msaa,
                 "Antialiasing samples per pixel: 0 (none, fastest on a software renderer), 2 or 4 (default)")
      ->check([](const std::string& text) {
        // Comparing the exact text refuses "04" and "2.0", and leaves std::stoi below nothing it
        // could throw on.
        return text == "0" || text == "2" || text == "4" ? std::string()
                                                         : "expected 0, 2 or 4, got '" + text + "'";
      });
  try {
    app.parse(argc, argv);
    // The result can be ignored, because the option's check has already accepted this text.
    if (!window.empty()) parseWindowSize(window, options.windowWidth, options.windowHeight);
    if (!msaa.empty()) options.msaa = std::stoi(msaa);
    // The built-in player knows the main site only: anywhere else it would stand still until the
    // time limit and then report that as a finished run.
    if (options.autoplay && !options.scene.empty() && options.scene != kAutoplayScene &&
        options.scene != kBootScene) {
      // `--scene Workshop`, for example, ends here, while no scene, "GamePlay" and "Boot" pass.
      // `options` is already filled by now, so a caller must look at the returned code before
      // using it.
      std::fprintf(stderr,
                   "woolwood: --autoplay plays the main site (scene %s), not scene '%s' (see --help)\n",
                   kAutoplayScene, options.scene.c_str());
      return 2;
    }
  } catch (const CLI::CallForHelp&) {
    // CLI11 reports --help and --version as exceptions derived from ParseError. Their handlers
    // must come before the general one, or both flags would end as errors with code 2.
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::printf("woolwood %s\n", WOOLWOOD_VERSION);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "woolwood: %s (see --help)\n", oneLine(e.what()).c_str());
    return 2;
  }
  return std::nullopt;
}

}  // namespace woolwood
