// Frame time of the real game as the window draws it: the GamePlay scene on a save with the whole
// site bought (every room, sub-room and shelf open, all staff hired), at the phone's 540x960, on
// Mesa's software renderer through SDL's offscreen driver (unless SDL_VIDEODRIVER names another).
// Each iteration plays one 1/60 s step and draws, shows and swaps the frame. The argument is the
// multisampling: 0 (none) and 4 (the window's default).
//
// The figure that matters is on two cores, as a phone-class machine has:
//   taskset -c 0,1 ./build/release/bench/woolwood_bench --benchmark_filter=GameWindowFrame
// (scripts/frame-time.sh runs exactly that).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/StandardSystems.h"
#include "render/FontFinder.h"
#include "render/SceneRenderer.h"
#include "render/Window.h"
#include "tests/game/support/FullSiteSave.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr double kStep = engine::Time::kHeadlessStep;
// Long enough for every hired worker and cashier to be placed and the first customers to be in.
constexpr double kWarmUpSeconds = 25.0;

void BM_GameWindowFrame540x960_FullSite(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto quietLog = engine::Log::setSink([](engine::LogLevel, std::string_view) {});
  std::string error;
  engine::SceneLoader loader{std::filesystem::path(WOOLWOOD_SOURCE_ASSETS)};
  auto save = std::make_shared<engine::MemoryPreferenceStore>();
  if (!Generic::test::writeFullSiteSave(loader, *save, error)) save = nullptr;
  render::WindowSettings settings;
  settings.visible = false;
  settings.vsync = false;
  auto window = save ? render::Window::open(settings, error) : nullptr;
  if (!window) {
    engine::Log::setSink(quietLog);
    state.SkipWithError(("cannot measure: " + error).c_str());
    return;
  }
  std::optional<render::Font> font;
  if (const auto path = render::findInterfaceFont()) font = render::Font::load(*path, error);
  render::SceneRenderer renderer(std::move(font),
                                 render::RendererSettings{static_cast<int>(state.range(0)), true});
  renderer.resize(kWidth, kHeight);

  engine::PreferenceStore::setCurrent(save);
  engine::Random::global().seed(1);
  render::FrameStats stats;
  {
    engine::World world;
    engine::installStandardSystems(world);
    world.setSceneSource(&loader);
    engine::Input::of(world).setScreenSize(engine::Vec2(kWidth, kHeight));
    if (world.loadSceneNow("GamePlay", error)) {
      for (double t = 0; t < kWarmUpSeconds; t += kStep) world.step(kStep);
      for (int i = 0; i < 10; ++i) renderer.render(world);  // models and glyphs reach the GPU
      glFinish();
      for (auto _ : state) {
        world.step(kStep);
        stats = renderer.render(world);
        renderer.present(kWidth, kHeight);
        window->swap();
        glFinish();
      }
    }
  }
  engine::PreferenceStore::setCurrent(nullptr);
  engine::Log::setSink(quietLog);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.counters["meshes"] = stats.meshes;
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameWindowFrame540x960_FullSite)
    ->ArgName("samples")
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(4.0);

}  // namespace
