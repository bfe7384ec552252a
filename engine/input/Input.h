#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Types.h"

namespace engine {

class InputRecorder;
class InputReplay;

// The pointer, touch and keyboard input of the game, as the game polls it each frame.
//
// The window front end (or a test, or a replay) feeds raw events at any time: pointerDown/Move/Up
// per pointer id, wheel steps, keys, the screen size. They are queued and take effect at the start
// of the next frame (beginFrame, which the world runs in its input phase), so that the game sees
// a stable state for the whole frame and phases are right:
//   - a pointer that went down is a touch in phase Began for that frame, then Moved or Stationary
//     each frame, then Ended for one frame, then it is gone;
//   - a pointer that goes down and up between two frames still shows Began for one frame and
//     Ended the next (an event that would skip a phase waits, with every event after it, for the
//     next frame); the same holds for a key pressed and released between two frames.
//
// Screen coordinates are pixels with the origin at the bottom-left corner, y up.
//
// Desktop emulation: the front end feeds the mouse as pointer 0 (kMousePointer), so a held mouse
// button is touch 0 and the touch count is 1. The wheel makes up a second and third finger for
// pinching (emulated, with ids kPinchFingerA/B): the first wheel step puts two fingers down
// kPinchStartSpread apart around the pointer position (Began); every later frame with wheel steps
// moves them apart (positive steps) or together by kPinchPixelsPerStep per step (Moved); after
// kPinchIdleFrames frames without a step they are lifted (Ended). The pointer dispatcher ignores
// emulated fingers: they exist for polled two-finger gestures only.
//
// Keyboard axes: "Horizontal" is right arrow or D minus left arrow or A, "Vertical" is up arrow or
// W minus down arrow or S; raw values -1, 0 or 1 with no smoothing. Virtual axes (the on-screen
// joystick, headless runs) are set by name and win over the keyboard while they are not zero.
//
// Frames are counted by the model itself (frame(): frames begun so far); recordings and replays
// use that count, so record and replay must create the model at the same point of the run.
class Input final : public WorldSystem {
 public:
  static constexpr int kMousePointer = 0;
  static constexpr int kPinchFingerA = -1;
  static constexpr int kPinchFingerB = -2;
  static constexpr float kPinchStartSpread = 200.0f;
  static constexpr float kPinchPixelsPerStep = 40.0f;
  static constexpr float kPinchMinSpread = 20.0f;
  static constexpr int kPinchIdleFrames = 6;
  // The screen until the front end tells otherwise: the canvases' portrait reference size.
  static constexpr float kDefaultScreenWidth = 540.0f;
  static constexpr float kDefaultScreenHeight = 960.0f;

  Input();
  ~Input() override;

  // The world's input model, added if it has none yet. Add it before any system that reads it
  // (PointerDispatcher::of does), never from inside a frame's system hooks.
  static Input& of(World& world);

  // --- feeding (front end, tests, replays) -------------------------------------------------------
  // Pointer ids are the front end's own, from 0; negative ids are reserved for emulated fingers.
  void pointerDown(int pointer, Vec2 position);
  void pointerMove(int pointer, Vec2 position);
  void pointerUp(int pointer, Vec2 position);
  void wheel(float steps);
  void key(KeyCode key, bool down);
  void setScreenSize(Vec2 pixels);
  void feed(const InputEvent& event);

  // --- frames ------------------------------------------------------------------------------------
  // Starts a frame: replays the recorded events due, applies the queued events, updates phases.
  void beginFrame();
  // The world's input phase: begins a frame once per world frame (calling it again in the same
  // world frame does nothing, so readers may call it to be sure they see this frame's input).
  void input(World& world) override;
  std::uint64_t frame() const { return frame_; }

  // --- reading -----------------------------------------------------------------------------------
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Real fingers in the order they went down, then the emulated pinch fingers.
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const Touch* findTouch(int fingerId) const;
  // Where the most recent pointer event of any real pointer was (hover included); the origin
  // before the first one.
  Vec2 pointerPosition() const { return pointerPosition_; }
  Vec2 screenSize() const { return screenSize_; }

  bool keyHeld(KeyCode key) const { return keys_[index(key)].held; }
  bool keyPressed(KeyCode key) const { return keys_[index(key)].pressed; }    // went down this frame
  bool keyReleased(KeyCode key) const { return keys_[index(key)].released; }  // went up this frame

  // The keyboard part of "Horizontal" or "Vertical"; 0 for any other name.
  float keyboardAxis(std::string_view name) const;
  // A virtual axis if it is not zero, else the keyboard axis. An unknown name reads 0, with one
  // warning per name.
  float axis(std::string_view name) const;
  // Sets a virtual axis, clamped to [-1, 1].
  void setVirtualAxis(std::string_view name, float value);
  float virtualAxis(std::string_view name) const;

  // --- recording and replay ------------------------------------------------------------------------
  // Every event fed from now on goes to the recorder, tagged with the frame that applies it.
  void recordTo(std::unique_ptr<InputRecorder> recorder);
  // At the start of each frame the replay feeds the events recorded for that frame.
  void replayFrom(std::unique_ptr<InputReplay> replay);
  InputRecorder* recorder() const { return recorder_.get(); }
  InputReplay* replay() const { return replay_.get(); }

 private:
  struct Finger {
    Touch touch;
    Vec2 previous{0.0f};  // position at the end of the previous frame
  };
  struct KeyState {
    bool held = false, pressed = false, released = false;
  };
  struct Pinch {
    bool active = false;
    Vec2 centre{0.0f};
    float spread = 0.0f;
    float pending = 0.0f;  // wheel steps not yet applied
    int idleFrames = 0;
    TouchPhase phase = TouchPhase::Ended;
    float lastChange = 0.0f;
  };

  static std::size_t index(KeyCode key) { return static_cast<std::size_t>(key); }
  void rollOver();
  // False when the event has to wait for the next frame.
  bool apply(const InputEvent& event);
  bool applyPointer(const InputEvent& event);
  bool applyKey(const InputEvent& event);
  void updateFingerPhases();
  void updatePinch();
  void publishTouches();
  Finger* findFinger(int pointer);

  std::uint64_t frame_ = 0;
  std::uint64_t lastWorldFrame_ = 0;
  std::vector<InputEvent> queue_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  Pinch pinch_;
  std::array<KeyState, kKeyCodeCount> keys_{};
  std::map<std::string, float, std::less<>> virtualAxes_;
  mutable std::set<std::string, std::less<>> warnedAxes_;
  Vec2 pointerPosition_{0.0f};
  bool pointerSeen_ = false;
  Vec2 screenSize_{kDefaultScreenWidth, kDefaultScreenHeight};
  std::unique_ptr<InputRecorder> recorder_;
  std::unique_ptr<InputReplay> replay_;
};

}  // namespace engine
