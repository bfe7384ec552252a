/*
 * Finds the autoplayer among the world's systems, first to tell the main loop when to stop and
 * then to turn its report into files, a printed summary and an exit code. A world without an
 * autoplayer is never finished and ends with code 0.
 */
#include "app/AutoplayRun.h"

#include <cstdio>
#include <string>

#include "app/Options.h"
#include "engine/core/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/ProgressPlot.h"

namespace woolwood {

bool autoplayFinished(engine::World& world) {
  const Generic::AutoPlayer* player = world.system<Generic::AutoPlayer>();
  return player && player->outcome() != Generic::AutoPlayer::Outcome::Playing;
}

int finishAutoplay(engine::World& world, const Options& options) {
  Generic::AutoPlayer* player = world.system<Generic::AutoPlayer>();
  if (!player) return 0;
  // Comes before the report is used, so that the CSV, the plot and the summary all describe the
  // ended run.
  player->finish(world);
  const Generic::ProgressReport& report = player->report();
  std::string error;
  int exitCode = 0;
  // A failed write sets the exit code but does not return: the plot is still tried and the summary
  // still printed.
  if (!options.report.empty() && !report.writeCsv(options.report, error)) {
    std::fprintf(stderr, "woolwood: %s\n", error.c_str());
    exitCode = 1;
  }
  const std::string title =
      "Woolwood autoplay" + (options.seed ? ", seed " + std::to_string(*options.seed) : "");
  if (!options.plot.empty() && !Generic::ProgressPlot::write(report, title, options.plot, error)) {
    std::fprintf(stderr, "woolwood: %s\n", error.c_str());
    exitCode = 1;
  }
  std::printf("autoplay: %s at %s of game time\n%s", player->outcomeText().c_str(),
              Generic::clockText(world.time().time()).c_str(), report.summary(player->outcomeText()).c_str());
  return exitCode;
}

}  // namespace woolwood
