#pragma once

namespace engine {
class World;
}

namespace woolwood {

struct Options;

// The --autoplay run's ends: whether the built-in player has finished (the last unlock, or a
// stall), and, once the run is over, its report, plot and summary.
bool autoplayFinished(engine::World& world);
// Writes --report and --plot and prints the summary. Returns 1 when a file cannot be written, else 0.
int finishAutoplay(engine::World& world, const Options& options);

}  // namespace woolwood
