#include "tests/render/ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <stb_image.h>

namespace render::testing {

ProgramResult runProgram(const std::string& arguments, const std::string& extraEnvironment) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  std::string environment = extraEnvironment + (driver && *driver ? "" : "SDL_VIDEODRIVER=offscreen ");
  // Windowed runs play their sound on SDL's silent driver unless the test names another.
  const char* audio = std::getenv("SDL_AUDIODRIVER");
  if (!audio || !*audio) environment += "SDL_AUDIODRIVER=dummy ";
  // Under AddressSanitizer, the GL driver's own allocations are not the program's leaks.
  const auto suppressions =
      std::filesystem::path(WOOLWOOD_SOURCE_ASSETS).parent_path() / "tests/render/gl-driver.supp";
  // The leak checker records where each dynamically loaded library's thread-local block lies when the
  // library first reaches it. GCC 12's runtime guesses the block's bounds from a header it expects 16
  // bytes below any block that starts 16 bytes into a page; glibc 2.36 puts no such header there, so
  // when the software renderer's LLVM gets its block from malloc at such an address, the bounds are
  // nonsense and the checker's own thread crashes at exit reading them ("Tracer caught signal 11", no
  // leak report). Where the block lands is a matter of heap layout, so the crash comes and goes with
  // unrelated changes (here: the third start on one save folder, which finds two backups).
  // Without that record the block is still an ordinary heap block that glibc's own table of the
  // thread's blocks points to, so what it holds still counts as reachable and real leaks are still
  // reported.
  environment += "LSAN_OPTIONS=suppressions=" + suppressions.string() + ":intercept_tls_get_addr=0 ";
  const std::string command = environment + WOOLWOOD_BINARY + " " + arguments + " 2>&1";
  ProgramResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool noWindowHere(const ProgramResult& result) {
  return result.exitCode == 1 && result.output.find("cannot open the window") != std::string::npos;
}

Image readPng(const std::filesystem::path& path) {
  Image image;
  int channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (!pixels) return Image{};
  // Widening the first factor makes the whole product a std::size_t.
  image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
  stbi_image_free(pixels);
  return image;
}

ScratchAssets::ScratchAssets(const std::string& name)
    : root_(std::filesystem::temp_directory_path() /
            ("woolwood-render-" + name + "-" + std::to_string(::getpid()))) {
  // Clears what an earlier process with the same id may have left.
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_ / "scenes");
  std::filesystem::create_directories(root_ / "prefabs");
  // Scenes here may name the game's own models.
  std::filesystem::create_directory_symlink(std::filesystem::path(WOOLWOOD_SOURCE_ASSETS) / "models",
                                            root_ / "models");
}

// Removes the models link itself, not the folder it points to.
ScratchAssets::~ScratchAssets() { std::filesystem::remove_all(root_); }

void ScratchAssets::scene(const std::string& name, const std::string& json) const {
  std::ofstream(root_ / "scenes" / (name + ".json")) << json;
}

std::string ScratchAssets::sceneArguments(const std::string& scene) const {
  return "--assets " + root_.string() + " --save-dir " + (root_ / "save").string() + " --scene " + scene;
}

}  // namespace render::testing
