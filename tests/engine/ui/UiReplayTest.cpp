// A recorded play-through replayed in a fresh world delivers the same widget events in the same
// frames, with the same stick values.
#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiButton.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/engine/ui/PointerLog.h"
#include "tests/engine/ui/UiBuilders.h"

namespace engine::testing {
namespace {

constexpr int kFrames = 40;

// A screen with a stick on the lower half, a button and a drag surface above it; what the game
// sees goes into `stream`, one line per event or per frame.
struct Hud {
  explicit Hud(World& world, std::vector<std::string>& stream) : world(world) {
    PointerDispatcher::of(world);
    Canvas& canvas = makeCanvas(world);
    UiRect& area = makeWidget(world, "Area", canvas, {0, 0}, {540, 480}, false);
    UiRect& back = makeWidget(world, "Back", area, {0, 0}, {150, 150});
    stick = area.gameObject().addComponent<Joystick>([&] {
      Joystick j;
      j.background = &back;
      return j;
    }());
    UiRect& button = makeWidget(world, "Button", canvas, {20, 800}, {100, 100});
    button.gameObject().addComponent<UiButton>()->onClick.addListener([&stream, &world] {
      stream.push_back("click in frame " + std::to_string(world.time().frameCount()));
    });
    makeWidget(world, "Map", canvas, {200, 500}, {340, 460}).gameObject().addComponent<PointerLog>();
  }
  World& world;
  Joystick* stick = nullptr;
};

// A short session: a tap on the button, a stick push, a drag on the map and a key press.
void play(Input& input, int frame) {
  switch (frame) {
    case 2:
      input.setScreenSize({1080, 1920});
      break;
    case 3:
      input.pointerDown(0, {100, 1700});
      break;
    case 4:
      input.pointerUp(0, {100, 1700});
      break;
    case 6:
      input.pointerDown(1, {300, 300});
      break;
    case 7:
      input.pointerMove(1, {360, 340});
      break;
    case 8:
      input.pointerDown(2, {700, 1400});
      break;
    case 9:
      input.pointerMove(2, {760, 1450});
      input.pointerMove(1, {440, 300});
      break;
    case 11:
      input.pointerUp(1, {440, 300});
      input.key(KeyCode::A, true);
      break;
    case 12:
      input.pointerMove(2, {800, 1500});
      input.wheel(2);
      break;
    case 13:
      input.pointerDown(0, {120, 1720});
      input.pointerUp(0, {120, 1720});
      break;
    case 15:
      input.pointerUp(2, {800, 1500});
      input.key(KeyCode::A, false);
      break;
    default:
      break;
  }
}

void run(World& world, std::vector<std::string>& stream, bool live) {
  Hud hud(world, stream);
  Input& input = Input::of(world);
  pointerLog().clear();
  for (int frame = 1; frame <= kFrames; ++frame) {
    if (live) play(input, frame);
    world.step(1.0 / 60);
    for (std::string& line : pointerLog()) stream.push_back(std::move(line));
    pointerLog().clear();
    char axes[96];
    std::snprintf(axes, sizeof axes, "frame %d stick %.6f %.6f touches %d", frame, hud.stick->horizontal(),
                  hud.stick->vertical(), input.touchCount());
    stream.push_back(axes);
  }
}

TEST(UiReplay, ARecordedRunReplayedHeadlessDeliversTheSameEventStream) {
  engine::test::TempDirectory folder;
  const auto file = folder.path() / "play.jsonl";
  std::vector<std::string> recorded;
  {
    World world;
    std::string error;
    auto recorder = InputRecorder::open(file, error);
    ASSERT_TRUE(recorder) << error;
    Input::of(world).recordTo(std::move(recorder));
    run(world, recorded, true);
  }
  std::vector<std::string> replayed;
  {
    World world;
    std::string error;
    auto replay = InputReplay::load(file, error);
    ASSERT_TRUE(replay) << error;
    Input::of(world).replayFrom(std::move(replay));
    run(world, replayed, false);
    EXPECT_TRUE(Input::of(world).replay()->finished());
  }
  EXPECT_EQ(replayed, recorded);

  // The session did what it meant to, so the comparison is not between two empty runs.
  const auto has = [&recorded](const std::string& line) {
    return std::find(recorded.begin(), recorded.end(), line) != recorded.end();
  };
  EXPECT_TRUE(has("click in frame 4"));
  EXPECT_TRUE(has("click in frame 14")) << "the tap between two frames clicks when it ends";
  EXPECT_TRUE(has("Map:beginDrag"));
  EXPECT_TRUE(has("Map:endDrag"));
  EXPECT_TRUE(has("frame 9 stick 0.933333 0.000000 touches 2"));
  EXPECT_TRUE(has("frame 12 stick -1.000000 0.000000 touches 3")) << "keyboard once the finger is gone";
}

}  // namespace
}  // namespace engine::testing
