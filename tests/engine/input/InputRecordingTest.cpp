// Input recording and replay: the file round trip, frame-exact playback and faults in replay files.
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "tests/engine/prefs/TempDirectory.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// A scripted session: which events to feed before each frame.
void feedScript(Input& input, int frame) {
  // Two events each in frames 1, 3, 4 and 6 and one in frame 8 make the nine events the recorder
  // must count. Other frames feed nothing, so the model's own follow-up work is seen as well.
  switch (frame) {
    case 1:
      input.setScreenSize({1080, 1920});
      input.key(KeyCode::W, true);
      break;
    case 3:
      input.pointerDown(0, {100.3f, 200.7f});  // not exactly representable: must survive the text
      input.pointerUp(0, {100.3f, 200.7f});    // waits a frame inside the model
      break;
    case 4:
      input.pointerDown(2, {10, 10});
      input.wheel(0.5f);
      break;
    case 6:
      input.pointerMove(2, {1.0f / 3.0f, 47.25f});
      input.key(KeyCode::W, false);
      break;
    case 8:
      input.pointerUp(2, {2, 50});
      break;
    default:
      break;
  }
}

// Everything the game can poll, one line per frame.
std::string snapshot(const Input& input) {
  std::ostringstream out;
  out << input.frame() << " screen " << input.screenSize().x << "x" << input.screenSize().y << " v "
      << input.axis("Vertical");
  // Nine significant digits tell any two different floats apart, so equal text means equal touch
  // positions and deltas.
  out.precision(9);
  for (const Touch& t : input.touches())
    out << " [" << t.fingerId << " " << enumName(t.phase) << " " << t.position.x << "," << t.position.y << " "
        << t.delta.x << "," << t.delta.y << "]";
  return out.str();
}

// Runs well past the last event in frame 8, so that whatever the model still does after it is
// compared too.
constexpr int kFrames = 16;

// Records a scripted session, loads the file into a second Input and compares both frame by frame
// through snapshot(). The script is not fed the second time, so everything polled there comes from
// the file.
TEST(InputRecording, AReplayedSessionPollsExactlyLikeTheRecordedOne) {
  engine::test::TempDirectory folder;
  const auto file = folder.path() / "session.jsonl";
  std::vector<std::string> recorded;
  {
    // This Input takes over the recorder and ends with the block, before the file is read back
    // below.
    Input input;
    std::string error;
    auto recorder = InputRecorder::open(file, error);
    ASSERT_TRUE(recorder) << error;
    input.recordTo(std::move(recorder));
    for (int frame = 1; frame <= kFrames; ++frame) {
      // Events are fed before beginFrame() and belong to the frame it starts, so the first ones
      // are stored under frame 1.
      feedScript(input, frame);
      input.beginFrame();
      recorded.push_back(snapshot(input));
    }
    EXPECT_EQ(input.recorder()->eventCount(), 9u);
  }

  std::string error;
  auto replay = InputReplay::load(file, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->entries().front().frame, 1u);
  EXPECT_EQ(replay->lastFrame(), 8u);
  Input input;
  input.replayFrom(std::move(replay));
  std::vector<std::string> replayed;
  for (int frame = 1; frame <= kFrames; ++frame) {
    input.beginFrame();
    replayed.push_back(snapshot(input));
  }
  // Comparing whole lists of lines also catches an event that arrives one frame early or late.
  EXPECT_EQ(replayed, recorded);
  EXPECT_TRUE(input.replay()->finished());
}

TEST(InputRecording, EveryEventKindSurvivesTheLineFormat) {
  // One event of each kind, with values that text could easily spoil: 0.1 and 959.9 have no exact
  // float form, and 1e-7 is tiny.
  const std::vector<InputEvent> events = {
      {.kind = InputEventKind::PointerDown, .pointer = 4, .position = {0.1f, 959.9f}},
      {.kind = InputEventKind::PointerMove, .pointer = 4, .position = {-3.5f, 1e-7f}},
      {.kind = InputEventKind::PointerUp, .pointer = 4, .position = {12, 13}},
      {.kind = InputEventKind::Wheel, .wheel = -0.125f},
      {.kind = InputEventKind::Key, .key = KeyCode::RightArrow, .down = true},
      {.kind = InputEventKind::ScreenSize, .position = {540, 960}},
  };
  std::stringstream text;
  // Frames 7 to 12, one per event, keep the order the parser demands and show that each line
  // carries its own number.
  for (std::size_t i = 0; i < events.size(); ++i) text << inputEventToJsonLine(7 + i, events[i]) << "\n";
  std::string error;
  auto replay = InputReplay::parse(text, "mem", error);
  ASSERT_TRUE(replay) << error;
  ASSERT_EQ(replay->entries().size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(replay->entries()[i].frame, 7 + i);
    EXPECT_EQ(replay->entries()[i].event, events[i]) << text.str();
  }
}

TEST(InputRecording, ABadReplayFileGivesOneLineNamingFileAndLine) {
  // A faulty replay text and the part of the error that must appear for it.
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string ok = R"({"frame":1,"event":"Wheel","delta":1})";
  const std::vector<Case> cases = {
      {ok + "\n{\"frame\":2,", "bad.jsonl:2: not a JSON line"},
      {"[1,2]", "bad.jsonl:1: expected a JSON object, got array"},
      {ok + "\n\n" + R"({"event":"Wheel","delta":1})",
       "bad.jsonl:3: \"frame\" must be a whole number from 0"},
      {R"({"frame":-4,"event":"Wheel","delta":1})", "bad.jsonl:1: \"frame\" must be a whole number"},
      {R"({"frame":1,"event":"Tap"})", "bad.jsonl:1: unknown InputEventKind member \"Tap\""},
      {R"({"frame":1,"event":"PointerDown","pointer":0,"position":[1]})",
       "bad.jsonl:1: \"position\" must be [x, y]"},
      {R"({"frame":1,"event":"PointerUp","pointer":-1,"position":[1,2]})",
       "bad.jsonl:1: \"pointer\" must be"},
      {R"({"frame":1,"event":"Key","key":"Enter","down":true})",
       "bad.jsonl:1: unknown KeyCode member \"Enter\""},
      {R"({"frame":1,"event":"Key","key":"A"})", "bad.jsonl:1: \"down\" must be true or false"},
      {R"({"frame":1,"event":"ScreenSize","size":[0,960]})", "bad.jsonl:1: \"size\" must be positive"},
      {R"({"frame":5,"event":"Wheel","delta":1})"
       "\n"
       R"({"frame":4,"event":"Wheel","delta":1})",
       "bad.jsonl:2: frame 4 comes after frame 5"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    std::string error;
    // A fault anywhere rejects the whole replay: the result is null even when earlier lines were
    // good.
    EXPECT_EQ(InputReplay::parse(in, "bad.jsonl", error), nullptr) << c.text;
    EXPECT_THAT(error, HasSubstr(c.message)) << c.text;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

// A pointer line: {"frame":F,"event":"PointerDown","pointer":P,"position":[1,2]}.
std::string pointerLine(const char* kind, int pointer, int frame = 1) {
  // Each line ends in a newline, so results can simply be joined into a file, and one call is one
  // line in the error's count.
  return "{\"frame\":" + std::to_string(frame) + ",\"event\":\"" + kind +
         "\",\"pointer\":" + std::to_string(pointer) + ",\"position\":[1,2]}\n";
}

TEST(InputRecording, AReplayHoldsAtMostTenPointersDownAtOnce) {
  std::string ten;
  for (int p = 0; p < 10; ++p) ten += pointerLine("PointerDown", p);
  // Ten down, one lifted, another down, and a repeated down of one that is down: all fine.
  std::string fine = ten + pointerLine("PointerUp", 3, 2) + pointerLine("PointerDown", 42, 3) +
                     pointerLine("PointerDown", 42, 4);
  // Lifting pointer 3 leaves nine down and pointer 42 makes ten again; its second down adds
  // nothing, as it is counted already.
  std::istringstream in(fine);
  std::string error;
  EXPECT_NE(InputReplay::parse(in, "hand.jsonl", error), nullptr) << error;

  std::istringstream eleven(ten + pointerLine("PointerDown", 10, 2));
  EXPECT_EQ(InputReplay::parse(eleven, "hand.jsonl", error), nullptr);
  EXPECT_EQ(
      error,
      "hand.jsonl:11: more than 10 pointers held down at once (pointer 10 goes down while 10 others are)");

  std::string flood;
  for (int p = 0; p < 100000; ++p) flood += pointerLine("PointerDown", p);
  std::istringstream many(flood);
  EXPECT_EQ(InputReplay::parse(many, "flood.jsonl", error), nullptr);
  EXPECT_THAT(error, HasSubstr("flood.jsonl:11: more than 10 pointers"));
}

TEST(InputRecording, MissingReplayFileAndUnwritableRecordingNameTheFile) {
  engine::test::TempDirectory folder;
  std::string error;
  EXPECT_EQ(InputReplay::load(folder.path() / "none.jsonl", error), nullptr);
  EXPECT_THAT(error, HasSubstr("cannot read input replay"));
  EXPECT_THAT(error, HasSubstr("none.jsonl"));
  // The parent folders do not exist and open() does not create them, so it fails and names the
  // file.
  EXPECT_EQ(InputRecorder::open(folder.path() / "no" / "such" / "out.jsonl", error), nullptr);
  EXPECT_THAT(error, HasSubstr("out.jsonl"));
}

}  // namespace
}  // namespace engine
