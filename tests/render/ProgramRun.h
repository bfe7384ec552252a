#pragma once

#include <filesystem>
#include <string>

#include "render/Image.h"

namespace render::testing {

struct ProgramResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// Runs the woolwood program with `arguments`. Windows open on SDL's offscreen driver (no X server
// needed) unless SDL_VIDEODRIVER already names one, for example x11 under xvfb-run; sound goes to
// SDL's dummy driver unless SDL_AUDIODRIVER names one.
// `environment` is put before the command as it stands ("LC_ALL=C ").
ProgramResult runProgram(const std::string& arguments, const std::string& environment = "");

// True when the run failed only because this machine cannot make a window with an OpenGL context.
bool noWindowHere(const ProgramResult& result);

// The PNG's pixels, or an empty image.
Image readPng(const std::filesystem::path& path);

// A scratch folder with scenes/ and prefabs/ (and the game's models/), removed with the object.
class ScratchAssets {
 public:
  explicit ScratchAssets(const std::string& name);
  ~ScratchAssets();
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  void scene(const std::string& name, const std::string& json) const;
  const std::filesystem::path& path() const { return root_; }
  // The arguments that run a scene from this folder without touching the player's save.
  std::string sceneArguments(const std::string& scene) const;

 private:
  std::filesystem::path root_;
};

}  // namespace render::testing
