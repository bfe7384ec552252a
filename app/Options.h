#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace woolwood {

// What the command line asked for.
struct Options {
  bool headless = false;
  std::string scene;              // empty: the game's first scene
  std::optional<double> seconds;  // game seconds to simulate, then exit
  std::optional<double> speed;    // headless: game time paced to wall time times this; unset runs flat out
  std::optional<std::uint64_t> seed;
  std::string saveDir;  // empty: the default save folder
  std::string assets;   // empty: the source tree's assets
  bool validate = false;
  bool resetSave = false;
  bool dumpSave = false;
  std::string exportSave;  // non-empty: write the whole save to this JSON file and exit
  std::string importSave;  // non-empty: replace the whole save with this JSON file and exit
  bool dumpScene = false;
  std::string analyticsLog;  // non-empty: design events also go to this JSON Lines file
  std::string recordInput;   // non-empty: every input event is written here with its frame
  std::string replayInput;   // non-empty: input is played back from this recording
  // The window (runs without --headless).
  int windowWidth = 540;  // a phone held upright
  int windowHeight = 960;
  std::string screenshot;  // non-empty: draw the frame at game time `at` into this PNG and exit
  double at = 0;
  int msaa = 4;  // samples per pixel of the drawn frame: 0 (none), 2 or 4
  // The built-in player (game/autoplay).
  bool autoplay = false;
  std::string report;         // non-empty: the autoplayer's per-minute progress, as CSV
  std::string plot;           // non-empty: the same as an SVG picture
  double stallSeconds = 300;  // the autoplayer stops when nothing has changed for this long
};

// Parses argv. On --help or --version prints and returns an exit code of 0; on a bad flag or value
// prints one line to standard error and returns 2; otherwise returns nothing and fills `options`.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace woolwood
