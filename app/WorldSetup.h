#pragma once

#include <string>

#include "app/Options.h"

namespace engine {
class World;
}

namespace woolwood {

// Everything a run's world needs before its first scene: the engine services, the analytics log,
// input recording or replay, and the built-in player, as the command line asked for. False, with a one-line
// `error`, when a file given on the command line cannot be used.
bool prepareWorld(engine::World& world, const Options& options, std::string& error);

}  // namespace woolwood
