#pragma once

#include <string>

namespace engine {
class SceneLoader;
}

namespace woolwood {

struct Options;

// Plays `scene` in a window until it is closed (Escape or the window's close button), or until
// --seconds of game time have passed; with --screenshot, draws the frame at the --at game time into
// a PNG and exits. Returns the program's exit code.
int runWindowed(const Options& options, engine::SceneLoader& loader, const std::string& scene);

}  // namespace woolwood
