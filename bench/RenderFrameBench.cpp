// Frame time of the window's drawing under Mesa's software renderer at the phone's 540x960: 2,000
// instanced mesh looks of five shapes (a quarter with blob shadows) and 50 world labels, turning a
// little every frame as a busy scene would; then the same with a game screen's interface and effects. Runs on
// SDL's offscreen driver unless SDL_VIDEODRIVER names another.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/view/Camera.h"
#include "engine/view/DirectionalLight.h"
#include "engine/view/MeshLook.h"
#include "engine/view/WorldLabel.h"
#include "render/CameraView.h"
#include "render/DrawList.h"
#include "render/FontFinder.h"
#include "render/SceneRenderer.h"
#include "render/Window.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kObjects = 2000;
constexpr int kLabels = 50;
constexpr int kColumns = 40;

// A field of objects in rows, seen from above and behind like the game's camera.
void buildScene(engine::World& world) {
  engine::GameObject& eye = world.createObject("MainCamera");
  eye.setTag("MainCamera");
  eye.transform().setPosition({0, 38, -22});
  eye.transform().setEulerAngles({55, 0, 0});
  eye.addComponent<engine::Camera>();
  world.createObject("Sun").addComponent<engine::DirectionalLight>()->transform().setEulerAngles(
      {50, -30, 0});
  const engine::MeshShape shapes[] = {engine::MeshShape::Box, engine::MeshShape::Cylinder,
                                      engine::MeshShape::Sphere, engine::MeshShape::Capsule,
                                      engine::MeshShape::Cone};
  for (int i = 0; i < kObjects; ++i) {
    engine::GameObject& object = world.createObject("Thing");
    object.transform().setPosition({(i % kColumns - kColumns / 2) * 1.1f, 0.5f, (i / kColumns) * 1.1f});
    auto* look = object.addComponent<engine::MeshLook>();
    look->shape = shapes[i % 5];
    look->size = engine::Vec3(0.8f);
    look->color = engine::Color{0.3f + 0.7f * (i % 7) / 6.0f, 0.4f + 0.6f * (i % 5) / 4.0f, 0.5f, 1};
    look->castsBlobShadow = i % 4 == 0;
  }
  for (int i = 0; i < kLabels; ++i) {
    engine::GameObject& object = world.createObject("Price");
    object.transform().setPosition({(i % 10 - 5) * 4.0f, 1.6f, (i / 10) * 9.0f});
    auto* label = object.addComponent<engine::WorldLabel>();
    label->text = std::to_string(750 + i * 25);
    label->background = engine::Color{0, 0, 0, 0.5f};
  }
}

void turnEverything(engine::World& world, int frame) {
  const engine::Quat turn = glm::angleAxis(0.02f * static_cast<float>(frame), engine::Vec3(0, 1, 0));
  for (engine::GameObject* root : world.roots())
    if (root->getComponent<engine::MeshLook>()) root->transform().setLocalRotation(turn);
}

struct Stage {
  std::unique_ptr<render::Window> window;
  std::unique_ptr<render::SceneRenderer> renderer;
  std::string error;
};

Stage openStage(int samples) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Stage stage;
  render::WindowSettings settings;
  settings.visible = false;
  settings.vsync = false;
  stage.window = render::Window::open(settings, stage.error);
  if (!stage.window) return stage;
  std::optional<render::Font> font;
  if (const auto path = render::findInterfaceFont()) font = render::Font::load(*path, stage.error);
  stage.renderer =
      std::make_unique<render::SceneRenderer>(std::move(font), render::RendererSettings{samples});
  stage.renderer->resize(kWidth, kHeight);
  return stage;
}

// Marks the benchmark skipped, with the reason, when no OpenGL window could be had.
bool skippedWithoutWindow(benchmark::State& state, const Stage& stage) {
  if (stage.renderer) return false;
  state.SkipWithError(("no OpenGL window: " + stage.error).c_str());
  return true;
}

// Draws and shows frames of `world` while the benchmark runs, the scene turning every frame, and
// reports the last frame's counts; `withInterface` reports the widget and particle counts too.
void runFrames(benchmark::State& state, Stage& stage, engine::World& world, bool withInterface) {
  int frame = 0;
  render::FrameStats stats;
  for (int warmUp = 0; warmUp < 10; ++warmUp) stage.renderer->render(world);
  for (auto _ : state) {
    turnEverything(world, ++frame);
    stats = stage.renderer->render(world);
    stage.renderer->present(kWidth, kHeight);
    stage.window->swap();
    glFinish();
  }
  state.counters["drawCalls"] = stats.drawCalls;
  if (withInterface) {
    state.counters["widgets"] = stats.widgets;
    state.counters["particles"] = stats.particles;
  } else {
    state.counters["meshes"] = stats.meshes;
    state.counters["labels"] = stats.labels;
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// One whole windowed frame: read the scene, draw, show and swap. The argument is the multisampling
// (the window's default is 4).
void BM_Frame540x960_2000Objects50Labels(benchmark::State& state) {
  Stage stage = openStage(static_cast<int>(state.range(0)));
  if (skippedWithoutWindow(state, stage)) return;
  engine::World world;
  buildScene(world);
  runFrames(state, stage, world, false);
}
BENCHMARK(BM_Frame540x960_2000Objects50Labels)
    ->ArgName("samples")
    ->Arg(4)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The interface and effects of a busy game screen on top of the same scene: 20 panels with 20
// labels at three text sizes, a bar, 300 particles in the air and a tutorial line.
void addInterfaceAndEffects(engine::World& world) {
  engine::Input::of(world).setScreenSize({kWidth, kHeight});
  engine::GameObject& root = world.createObject("Canvas");
  root.addComponent<engine::Canvas>();
  for (int i = 0; i < 20; ++i) {
    engine::GameObject& panel = world.createObject("Panel", &root.transform());
    auto* rect = panel.addComponent<engine::UiRect>();
    rect->anchorMin = rect->anchorMax = rect->pivot = engine::Vec2(0.0f);
    rect->anchoredPosition = engine::Vec2(20.0f + (i % 2) * 260.0f, 40.0f + (i / 2) * 90.0f);
    rect->sizeDelta = engine::Vec2(240, 70);
    panel.addComponent<engine::UiImage>()->color = engine::Color{0, 0, 0, 0.5f};
    engine::GameObject& label = world.createObject("Label", &panel.transform());
    auto* labelRect = label.addComponent<engine::UiRect>();
    labelRect->anchorMin = engine::Vec2(0.0f);
    labelRect->anchorMax = engine::Vec2(1.0f);
    labelRect->sizeDelta = engine::Vec2(0.0f);
    auto* text = label.addComponent<engine::UiText>();
    text->text = "HIRE " + std::to_string(750 + i * 25);
    text->fontSize = 24 + (i % 3) * 8;
  }
  engine::GameObject& spark = world.createObject("Sparks");
  auto* emitter = spark.addComponent<engine::ParticleEmitter>();
  emitter->burst = 300;
  emitter->maxParticles = 300;
  emitter->rate = 0;
  emitter->lifetime = 1000;
  emitter->fadeOut = false;
  emitter->play();
  world.createObject("Path").addComponent<engine::LineRenderer>()->points = {{-10, 0.1f, 0}, {10, 0.1f, 20}};
}

void BM_Frame540x960_2000Objects50Labels_Interface40Widgets300Particles(benchmark::State& state) {
  Stage stage = openStage(static_cast<int>(state.range(0)));
  if (skippedWithoutWindow(state, stage)) return;
  engine::World world;
  buildScene(world);
  addInterfaceAndEffects(world);
  world.step(1.0 / 60);
  runFrames(state, stage, world, true);
}
BENCHMARK(BM_Frame540x960_2000Objects50Labels_Interface40Widgets300Particles)
    ->ArgName("samples")
    ->Arg(4)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The same frame read back into memory, as a screenshot does.
void BM_Screenshot540x960_2000Objects50Labels(benchmark::State& state) {
  Stage stage = openStage(4);
  if (skippedWithoutWindow(state, stage)) return;
  engine::World world;
  buildScene(world);
  for (auto _ : state) {
    stage.renderer->render(world);
    benchmark::DoNotOptimize(stage.renderer->capture());
  }
}
BENCHMARK(BM_Screenshot540x960_2000Objects50Labels)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU's share of a frame: reading 2,000 looks and 50 labels out of the scene.
void BM_CollectDrawList_2000Objects50Labels(benchmark::State& state) {
  engine::World world;
  buildScene(world);
  render::DrawList list;
  int frame = 0;
  for (auto _ : state) {
    turnEverything(world, ++frame);
    list.collect(world, render::CameraView::of(world, static_cast<float>(kWidth) / kHeight));
    benchmark::DoNotOptimize(list.meshCount());
  }
}
BENCHMARK(BM_CollectDrawList_2000Objects50Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
