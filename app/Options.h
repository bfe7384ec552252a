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
  std::optional<std::uint64_t> seed;
  std::string saveDir;  // empty: the default save folder
  std::string assets;   // empty: the source tree's assets
  bool validate = false;
  bool resetSave = false;
  bool dumpSave = false;
  bool dumpScene = false;
};

// Parses argv. On --help or --version prints and returns an exit code of 0; on a bad flag or value
// prints one line to standard error and returns 2; otherwise returns nothing and fills `options`.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace woolwood
