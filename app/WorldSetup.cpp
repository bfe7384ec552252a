#include "app/WorldSetup.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/platform/Analytics.h"
#include "engine/services/StandardSystems.h"
#include "game/autoplay/AutoPlayer.h"

namespace woolwood {

namespace {

// The autoplay's report and plot are written once it stops, possibly hours later: a file that
// cannot be written is refused before the run instead. Opening to append leaves what is there.
bool writable(const std::string& flag, const std::string& file, std::string& error) {
  if (file.empty() || std::ofstream(file, std::ios::app)) return true;
  error = flag + ": cannot write " + file + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool prepareWorld(engine::World& world, const Options& options, std::string& error) {
  engine::installStandardSystems(world);
  if (!options.analyticsLog.empty() &&
      !engine::Analytics::of(world).setLogFile(options.analyticsLog, error)) {
    error = "--analytics-log: " + error;
    return false;
  }
  if (!writable("--report", options.report, error) || !writable("--plot", options.plot, error)) return false;
  engine::Input& input = engine::Input::of(world);
  if (!options.recordInput.empty()) {
    auto recorder = engine::InputRecorder::open(options.recordInput, error);
    if (!recorder) return false;
    input.recordTo(std::move(recorder));
  }
  if (!options.replayInput.empty()) {
    auto replay = engine::InputReplay::load(options.replayInput, error);
    if (!replay) return false;
    input.replayFrom(std::move(replay));
  }
  // The built-in player comes after the input model in the frame, and feeds it like a window does.
  if (options.autoplay) Generic::AutoPlayer::install(world, {.stallSeconds = options.stallSeconds});
  return true;
}

}  // namespace woolwood
