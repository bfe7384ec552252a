// The woolwood program: plays the game in a window or headless, validates the assets, and shows
// the saved game.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <locale>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/AutoplayRun.h"
#include "app/Options.h"
#include "app/ProgramOutput.h"
#include "app/SaveCommands.h"
#include "app/WindowRunner.h"
#include "app/WorldSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SaveDirectory.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/scene/SceneLoader.h"

namespace {

constexpr const char* kFirstScene = "Boot";
constexpr const char* kFallbackScene = "Sample";
constexpr double kDefaultHeadlessSeconds = 10.0;
// An autoplayed run ends at the last unlock or at a stall; this only bounds a run that does neither.
constexpr double kDefaultAutoplaySeconds = 4 * 3600.0;

// Text the player reads follows the language of the player's system, as it would on their phone;
// saved and scene text never does (it goes through locale-free number text). An environment naming
// a locale this machine lacks keeps the classic one, as C programs do.
void adoptPlayersLocale() {
  try {
    std::locale::global(std::locale(""));
  } catch (const std::runtime_error&) {
    std::locale::global(std::locale::classic());
  }
}

std::filesystem::path assetsFolder(const woolwood::Options& options) {
  return options.assets.empty() ? std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)
                                : std::filesystem::path(options.assets);
}

int validate(engine::SceneLoader& loader) {
  const std::vector<std::string> faults = loader.validateAll();
  for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
  const std::size_t files = loader.sceneNames().size() + loader.templateNames().size();
  if (!faults.empty()) {
    woolwood::say("%zu fault(s) in %zu scene and template files", faults.size(), files);
    return 1;
  }
  std::printf("woolwood: %zu scene and template files are sound\n", files);
  return 0;
}

std::shared_ptr<engine::PreferenceStore> openSave(const woolwood::Options& options) {
  // The built-in player never plays the player's own saved game unless it is given one.
  if (options.autoplay && options.saveDir.empty()) return std::make_shared<engine::MemoryPreferenceStore>();
  return woolwood::openSaveToPlay(woolwood::saveFolder(options));
}

std::string firstScene(const woolwood::Options& options, const engine::SceneLoader& loader) {
  if (!options.scene.empty()) return options.scene;
  const auto scenes = loader.sceneNames();
  const bool hasBoot = std::find(scenes.begin(), scenes.end(), kFirstScene) != scenes.end();
  return hasBoot ? kFirstScene : kFallbackScene;
}

// Paced runs: frame `index` starts once the wall clock has caught up with its game time divided by
// `speed`. A run that falls behind does not sleep until it has caught up again.
void waitForFrame(std::chrono::steady_clock::time_point began, long index, double speed) {
  const std::chrono::duration<double> gameTime(static_cast<double>(index) * engine::Time::kHeadlessStep);
  std::this_thread::sleep_until(
      began + std::chrono::duration_cast<std::chrono::steady_clock::duration>(gameTime / speed));
}

int runHeadless(const woolwood::Options& options, engine::SceneLoader& loader) {
  engine::World world;
  world.setSceneSource(&loader);
  const std::string scene = firstScene(options, loader);
  std::string error;
  if (!woolwood::prepareWorld(world, options, error)) {
    woolwood::say("%s", error.c_str());
    return 2;
  }
  if (!world.loadSceneNow(scene, error)) {
    woolwood::say("cannot start: %s", error.c_str());
    return 1;
  }
  const double seconds =
      options.seconds.value_or(options.autoplay ? kDefaultAutoplaySeconds : kDefaultHeadlessSeconds);
  const auto frames = static_cast<long>(std::llround(seconds / engine::Time::kHeadlessStep));
  const auto began = std::chrono::steady_clock::now();
  long played = 0;
  while (played < frames && !woolwood::autoplayFinished(world)) {
    if (options.speed) waitForFrame(began, played, *options.speed);
    world.step(engine::Time::kHeadlessStep);
    ++played;
  }
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  engine::Log::flush();
  if (options.dumpScene) std::printf("%s\n", engine::SceneLoader::dump(world).dump(2).c_str());
  engine::PreferenceStore::current().save();
  woolwood::say("%ld frames (%.2f s of game time) in scene '%s', %.1f ms of wall time", played,
                world.time().time(), world.sceneName().c_str(), wallMs);
  return woolwood::finishAutoplay(world, options);
}

}  // namespace

int main(int argc, char** argv) {
  woolwood::Options options;
  if (auto exitCode = woolwood::parseOptions(argc, argv, options)) return *exitCode;
  adoptPlayersLocale();

  engine::SceneLoader loader(assetsFolder(options));
  if (options.validate) return validate(loader);

  if (options.dumpSave) return woolwood::dumpSave(woolwood::saveFolder(options));
  if (!options.exportSave.empty())
    return woolwood::exportSave(woolwood::saveFolder(options), options.exportSave);
  if (!options.importSave.empty())
    return woolwood::importSave(woolwood::saveFolder(options), options.importSave);

  auto store = openSave(options);
  engine::PreferenceStore::setCurrent(store);
  if (options.resetSave) store->deleteAll();
  if (options.seed) engine::Random::global().seed(*options.seed);
  if (options.headless) return runHeadless(options, loader);
  return woolwood::runWindowed(options, loader, firstScene(options, loader));
}
