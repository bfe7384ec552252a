/*
 * Runs one scene in an SDL window, or steps it at a fixed rate and writes a single frame as a PNG.
 * runWindowed prepares the world and loads the scene before it opens a window, so a bad file or
 * scene fails without one. It then hands the same world and renderer to either play or
 * takeScreenshot. Both advance the world first and draw it afterwards, play by measured time and
 * takeScreenshot by whole fixed steps. Preferences are saved once that run returns, and an
 * autoplay result can then replace the exit code.
 */
#include "app/WindowRunner.h"

#include "app/GamepadRumble.h"
#include "app/WorldSetup.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/AudioOutput.h"
#include "app/AutoplayRun.h"
#include "app/InputFeeder.h"
#include "app/Options.h"
#include "app/ProgramOutput.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "render/Font.h"
#include "render/FontFinder.h"
#include "render/SceneRenderer.h"
#include "render/Window.h"

namespace woolwood {

namespace {

std::optional<render::Font> interfaceFont() {
  const auto path = render::findInterfaceFont();
  if (!path) {
    engine::Log::warning(
        "no DejaVuSans.ttf in the font folders (install fonts-dejavu-core or set WOOLWOOD_FONT): labels show "
        "without text");
    return std::nullopt;
  }
  std::string error;
  auto font = render::Font::load(*path, error);
  if (!font) engine::Log::warning(error + ": labels show without text");
  return font;
}

// The ticks are subtracted as integers and only then converted, so a large counter value costs the
// short interval no precision.
double secondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// The frame at the asked game time, reached in fixed 1/60 s steps so that a screenshot is the same
// on every run and machine.
int takeScreenshot(const Options& options, engine::World& world, render::SceneRenderer& renderer) {
  // Rounds to the nearest whole step: 0.5 s is 30 steps, 0.51 s (30.6) becomes 31, and 0 draws the
  // scene just as it was loaded.
  const auto frames = static_cast<long>(std::llround(options.at / engine::Time::kHeadlessStep));
  // The interface lays out for the picture's size from the first frame on.
  engine::Input::of(world).setScreenSize(
      engine::Vec2(static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)));
  for (long i = 0; i < frames; ++i) {
    world.step(engine::Time::kHeadlessStep);
  }
  renderer.resize(options.windowWidth, options.windowHeight);
  const render::FrameStats stats = renderer.render(world);
  std::string error;
  if (!render::writePng(renderer.capture(), options.screenshot, error)) {
    woolwood::say("%s", error.c_str());
    return 1;
  }
  woolwood::say(
      "wrote %s (%dx%d) at %.2f s of game time: %d meshes, %d labels, %d draw calls, %d widgets, "
      "%d particles, %d lines",
      options.screenshot.c_str(), renderer.width(), renderer.height(), world.time().time(), stats.meshes,
      stats.labels, stats.drawCalls, stats.widgets, stats.particles, stats.lines);
  return 0;
}

// Handles one window event; false when the player asked to close the game.
bool handleEvent(const SDL_Event& event, render::SceneRenderer& renderer, InputFeeder& feeder) {
  // Quit and Escape return before the feeder sees them, while F3 is still passed on. Key repeats
  // are skipped here, or holding F3 would flicker the overlay, but they do reach the feeder.
  if (event.type == SDL_QUIT) return false;
  if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
    if (event.key.keysym.sym == SDLK_ESCAPE) return false;
    if (event.key.keysym.sym == SDLK_F3) renderer.overlay().toggle();
  }
  feeder.handle(event);
  return true;
}

// Keeps the input model's screen, and the mapping of mouse positions, in step with the window.
void followWindowSize(const render::Window& window, InputFeeder& feeder, int& width, int& height) {
  // SDL gives mouse positions in window units, while drawing is in pixels. On a display scaled by
  // 2, a 540x960 window can have 1080x1920 pixels, so the feeder needs both sizes. The pixel size
  // also goes back to the caller for drawing.
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window.handle(), &windowWidth, &windowHeight);
  window.drawableSize(width, height);
  feeder.resize(windowWidth, windowHeight, width, height);
}

int play(const Options& options, engine::World& world, render::Window& window,
         render::SceneRenderer& renderer) {
  long frames = 0;
  InputFeeder feeder(engine::Input::of(world));
  engine::AudioMixer& mixer = engine::AudioMixer::of(world);
  const std::unique_ptr<AudioOutput> audio = AudioOutput::open();
  // Held in a local so that it lasts for the whole loop and is gone before the caller's world.
  const std::unique_ptr<GamepadRumble> rumble = GamepadRumble::attach(world);
  if (audio) engine::Log::info("sound through SDL's " + audio->driver() + " driver");
  const Uint64 began = SDL_GetPerformanceCounter();
  Uint64 frameStart = began;
  for (bool running = true; running;) {
    int width = 0, height = 0;
    followWindowSize(window, feeder, width, height);
    // The handler stands left of the && so that the queue is drained even after a close request,
    // and a later event cannot turn running back on. The current frame is still finished.
    SDL_Event event;
    while (SDL_PollEvent(&event)) running = handleEvent(event, renderer, feeder) && running;
    // Measures the whole previous frame, swap included, so it must be read before frameStart is
    // reset. The overlay and the sound get this full time; only the world's step is capped.
    const double realSeconds = secondsSince(frameStart);
    frameStart = SDL_GetPerformanceCounter();
    renderer.overlay().recordFrame(realSeconds);
    // A stalled frame (a dragged window, a debugger) must not throw the game forward in one leap.
    world.step(std::min(realSeconds, engine::Time::kMaxFrameTime));
    renderer.resize(width, height);
    renderer.render(world);
    renderer.present(width, height);
    if (audio) audio->pump(mixer, realSeconds);
    window.swap();
    ++frames;
    // Counts game time, so capped frames make the run last longer on the clock. Tested after
    // drawing, so at least one frame is shown.
    if (options.seconds && world.time().time() >= *options.seconds) running = false;
    if (autoplayFinished(world)) running = false;
  }
  const double wall = secondsSince(began);
  woolwood::say("%ld frames (%.2f s of game time) in scene '%s', %.2f ms per frame", frames,
                world.time().time(), world.sceneName().c_str(), frames > 0 ? wall * 1000.0 / frames : 0.0);
  return 0;
}

}  // namespace

int runWindowed(const Options& options, engine::SceneLoader& loader, const std::string& scene) {
  engine::World world;
  world.setSceneSource(&loader);
  std::string error;
  if (!prepareWorld(world, options, error)) {
    woolwood::say("%s", error.c_str());
    return 2;
  }
  if (!world.loadSceneNow(scene, error)) {
    woolwood::say("cannot start: %s", error.c_str());
    return 1;
  }
  render::WindowSettings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  // A screenshot still needs the window to draw with, but keeps it hidden.
  settings.visible = options.screenshot.empty();
  auto window = render::Window::open(settings, error);
  if (!window) {
    woolwood::say("cannot open the window: %s (--headless runs without one)", error.c_str());
    return 1;
  }
  engine::Log::info("drawing with " + window->describeContext());
  // The renderer lives inside the try block, so it is destroyed while the window is still open.
  int exitCode = 1;
  try {
    // Screenshots read an offscreen frame; the window's frames are drawn on the window itself.
    render::SceneRenderer renderer(interfaceFont(),
                                   render::RendererSettings{options.msaa, options.screenshot.empty()});
    exitCode = options.screenshot.empty() ? play(options, world, *window, renderer)
                                          : takeScreenshot(options, world, renderer);
  } catch (const std::runtime_error& e) {
    woolwood::say("cannot draw: %s", e.what());
    return 1;
  }
  engine::PreferenceStore::current().save();
  // A screenshot keeps its own exit code.
  if (options.screenshot.empty() && exitCode == 0) exitCode = finishAutoplay(world, options);
  return exitCode;
}

}  // namespace woolwood
