#include "app/Options.h"

#include <cstdio>
#include <regex>

#include <CLI/CLI.hpp>

namespace woolwood {

namespace {

constexpr int kLargestWindowSide = 16384;

// "540x960" into its two sides; false for anything else.
bool parseWindowSize(const std::string& text, int& width, int& height) {
  static const std::regex pattern(R"(([0-9]{1,5})x([0-9]{1,5}))");
  std::smatch match;
  if (!std::regex_match(text, match, pattern)) return false;
  width = std::stoi(match[1].str());
  height = std::stoi(match[2].str());
  return width > 0 && height > 0 && width <= kLargestWindowSide && height <= kLargestWindowSide;
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
  CLI::App app{"Woolwood: run a wool, wood and stone workshop."};
  app.set_version_flag("--version", std::string("woolwood ") + WOOLWOOD_VERSION);
  app.add_flag("--headless", options.headless, "Run without a window (fixed 1/60 s frames)");
  app.add_option("--scene", options.scene, "Scene to start in (default: the boot scene)");
  app.add_option("--seconds", options.seconds, "Simulate this many seconds of game time, then exit")
      ->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "Seed of the game's random numbers, for reproducible runs");
  app.add_option("--save-dir", options.saveDir, "Folder of the saved game (default: the user's data folder)");
  app.add_option("--assets", options.assets, "Folder the scenes and templates are read from")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--validate", options.validate, "Check every scene and template, list every fault, exit");
  app.add_flag("--reset-save", options.resetSave, "Forget the saved game before starting");
  app.add_flag("--dump-save", options.dumpSave, "Print every saved key and value, one per line, and exit");
  app.add_option("--analytics-log", options.analyticsLog,
                 "Also write every design event to this JSON Lines file");
  app.add_option("--record-input", options.recordInput,
                 "Record every input event with its frame to this file");
  app.add_option("--replay-input", options.replayInput,
                 "Play input back from a recording made with --record-input")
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
  app.add_option("--stall-seconds", options.stallSeconds,
                 "With --autoplay: stop when nothing has changed for this many game seconds (default 300)")
      ->check(CLI::PositiveNumber)
      ->needs(autoplay);
  std::string window;
  app.add_option("--window", window, "Window size in pixels, WIDTHxHEIGHT (default 540x960)")
      ->check([](const std::string& text) {
        int w = 0, h = 0;
        return parseWindowSize(text, w, h) ? std::string()
                                           : "expected WIDTHxHEIGHT such as 540x960, each side 1 to " +
                                                 std::to_string(kLargestWindowSide) + ", got '" + text + "'";
      });
  auto* screenshot = app.add_option("--screenshot", options.screenshot,
                                    "Draw the frame at the --at game time into this PNG file, then exit");
  app.add_option("--at", options.at, "Game seconds at which --screenshot takes its frame (default 0)")
      ->check(CLI::NonNegativeNumber)
      ->needs(screenshot);
  screenshot->excludes("--headless");
  std::string msaa;
  app.add_option("--msaa", msaa,
                 "Antialiasing samples per pixel: 0 (none, fastest on a software renderer), 2 or 4 (default)")
      ->check([](const std::string& text) {
        return text == "0" || text == "2" || text == "4" ? std::string()
                                                         : "expected 0, 2 or 4, got '" + text + "'";
      });
  try {
    app.parse(argc, argv);
    if (!window.empty()) parseWindowSize(window, options.windowWidth, options.windowHeight);
    if (!msaa.empty()) options.msaa = std::stoi(msaa);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::printf("woolwood %s\n", WOOLWOOD_VERSION);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "woolwood: %s (see --help)\n", e.what());
    return 2;
  }
  return std::nullopt;
}

}  // namespace woolwood
