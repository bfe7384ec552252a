/*
 * Turns raw events into input state that stays steady for a whole frame. feed checks an event,
 * passes it to the recorder if one is attached and queues it; beginFrame later drains the queue
 * through apply and rebuilds the published touches. An apply function returns false when an event
 * would hide a phase or key edge, and the drain stops there so that order is kept. fingers_, keys_
 * and pinch_ carry over between frames, while touches_ is rebuilt from them. Virtual axes bypass
 * all this: they change at once and are not recorded.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"

namespace engine {
namespace {

constexpr std::string_view kHorizontal = "Horizontal";
constexpr std::string_view kVertical = "Vertical";

bool isPointerEvent(InputEventKind kind) {
  return kind == InputEventKind::PointerDown || kind == InputEventKind::PointerMove ||
         kind == InputEventKind::PointerUp;
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// One line saying why an event from the front end cannot be used; empty when it can.
std::string faultOf(const InputEvent& event) {
  // The emulated fingers own ids -1 and -2; a real pointer with such an id would make findTouch
  // ambiguous.
  if (isPointerEvent(event.kind) && event.pointer < 0)
    return "pointer id " + std::to_string(event.pointer) + " is reserved for emulated fingers";
  if (!finite(event.position)) return "position is not a finite number";
  // Steps are summed in pinch_.pending, so one bad value would spoil the whole sum.
  if (event.kind == InputEventKind::Wheel && !std::isfinite(event.wheel)) return "wheel step is not finite";
  if (event.kind == InputEventKind::ScreenSize && (event.position.x <= 0 || event.position.y <= 0))
    return "screen size must be positive";
  return {};
}

}  // namespace

Input::Input() = default;
Input::~Input() = default;

Input& Input::of(World& world) {
  if (Input* existing = world.system<Input>()) return *existing;
  return world.addSystem<Input>();
}

void Input::pointerDown(int pointer, Vec2 position) {
  feed({.kind = InputEventKind::PointerDown, .pointer = pointer, .position = position});
}

void Input::pointerMove(int pointer, Vec2 position) {
  feed({.kind = InputEventKind::PointerMove, .pointer = pointer, .position = position});
}

void Input::pointerUp(int pointer, Vec2 position) {
  feed({.kind = InputEventKind::PointerUp, .pointer = pointer, .position = position});
}

void Input::wheel(float steps) { feed({.kind = InputEventKind::Wheel, .wheel = steps}); }

void Input::key(KeyCode key, bool down) { feed({.kind = InputEventKind::Key, .key = key, .down = down}); }

void Input::setScreenSize(Vec2 pixels) { feed({.kind = InputEventKind::ScreenSize, .position = pixels}); }

void Input::feed(const InputEvent& event) {
  // Checked before recording, so a recording holds only events that were accepted here.
  if (const std::string fault = faultOf(event); !fault.empty()) {
    Log::error("input: " + std::string(enumName(event.kind)) + " event ignored: " + fault);
    return;
  }
  // The next beginFrame raises frame_ before applying, so an event fed while frame_ is 11 is
  // tagged 12. An event held back longer keeps that tag; a replay holds it back again in the same
  // way.
  if (recorder_) recorder_->record(frame_ + 1, event);
  queue_.push_back(event);
}

void Input::input(World& world) {
  const std::uint64_t worldFrame = world.time().frameCount();
  // lastWorldFrame_ starts at 0, so a call while the world's frame count is still 0 begins no
  // frame.
  if (worldFrame == lastWorldFrame_) return;
  lastWorldFrame_ = worldFrame;
  beginFrame();
}

void Input::beginFrame() {
  // Must run before frame_ goes up, so that replayed events which are also being recorded get this
  // frame's number, and before the drain, so that they apply in this frame.
  if (replay_) replay_->feedFrame(*this, frame_ + 1);
  ++frame_;
  if (recorder_) recorder_->flush();
  rollOver();
  // Counts the events taken; the first one refused stays queued with all that follow. Down, up,
  // down of one pointer queued together therefore take three frames: Began, Ended, Began.
  std::size_t applied = 0;
  while (applied < queue_.size() && apply(queue_[applied])) ++applied;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
  updateFingerPhases();
  updatePinch();
  publishTouches();
}

void Input::rollOver() {
  // Ended fingers were published last frame and go now. This has to come before the phases are
  // reset, or a lifted finger would count as still down.
  std::erase_if(fingers_, [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; });
  // Placeholder until updateFingerPhases: anything but Began or Ended means "still down".
  for (Finger& f : fingers_) f.touch.phase = TouchPhase::Stationary;
  // Only the one-frame edges are cleared; held lasts until a release is applied.
  for (KeyState& k : keys_) k.pressed = k.released = false;
}

bool Input::apply(const InputEvent& event) {
  if (isPointerEvent(event.kind)) return applyPointer(event);
  switch (event.kind) {
    case InputEventKind::Wheel:
      // Only summed here; updatePinch spends the steps once per frame.
      pinch_.pending += event.wheel;
      return true;
    case InputEventKind::Key:
      return applyKey(event);
    case InputEventKind::ScreenSize:
      screenSize_ = event.position;
      return true;
    default:
      return true;
  }
}

bool Input::applyPointer(const InputEvent& event) {
  Finger* finger = findFinger(event.pointer);
  const bool endedThisFrame = finger && finger->touch.phase == TouchPhase::Ended;
  switch (event.kind) {
    case InputEventKind::PointerDown:
      if (endedThisFrame) return false;  // lifted this frame: it may go down again next frame
      if (!finger) {
        Finger added;
        added.touch = {.fingerId = event.pointer, .position = event.position, .phase = TouchPhase::Began};
        added.previous = event.position;
        fingers_.push_back(added);
      } else {
        finger->touch.position = event.position;  // a repeated down is a move
      }
      break;
    case InputEventKind::PointerMove:
      // A move of a pointer that is not down is hovering: it makes no touch but still updates
      // pointerPosition_ below.
      if (finger && !endedThisFrame) finger->touch.position = event.position;
      break;
    case InputEventKind::PointerUp:
      if (!finger || endedThisFrame) break;  // a stray release of a pointer that is not down
      if (finger->touch.phase == TouchPhase::Began) return false;  // show it down for a frame first
      // The release may be at a new place, so an Ended touch can carry a non-zero delta.
      finger->touch.position = event.position;
      finger->touch.phase = TouchPhase::Ended;
      break;
    default:
      break;
  }
  // Events that were refused returned earlier, so the position never runs ahead of the queue.
  pointerPosition_ = event.position;
  pointerSeen_ = true;
  return true;
}

bool Input::applyKey(const InputEvent& event) {
  KeyState& k = keys_[index(event.key)];
  if (event.down) {
    if (k.held) return true;       // key repeat
    if (k.released) return false;  // released this frame: pressed again next frame
    k.held = k.pressed = true;
  } else {
    // A release of a key that is not held is consumed without a released edge.
    if (!k.held) return true;
    if (k.pressed) return false;  // pressed this frame: held for one frame first
    k.held = false;
    k.released = true;
  }
  return true;
}

void Input::updateFingerPhases() {
  for (Finger& f : fingers_) {
    Touch& t = f.touch;
    // A finger that goes down at x 100 and moves to 130 in the same frame is Began at 130 with
    // delta 0; the next delta counts from 130.
    t.delta = t.phase == TouchPhase::Began ? Vec2(0.0f) : t.position - f.previous;
    if (t.phase == TouchPhase::Stationary && t.delta != Vec2(0.0f)) t.phase = TouchPhase::Moved;
    f.previous = t.position;
  }
}

// Advances the emulated pinch by one frame. Two steps from rest give Began at spread 200, then
// Moved at 200 + 2 * 40 = 280 with lastChange 80.
void Input::updatePinch() {
  Pinch& p = pinch_;
  // Ended has been shown for a frame. Steps that are pending now start a new pinch in this same
  // call.
  if (p.active && p.phase == TouchPhase::Ended) p.active = false;
  p.lastChange = 0.0f;
  if (!p.active) {
    if (p.pending == 0.0f) return;
    // The fingers go down this frame; the steps move them from the next frame on.
    p.active = true;
    p.centre = pointerSeen_ ? pointerPosition_ : screenSize_ * 0.5f;
    p.spread = kPinchStartSpread;
    p.idleFrames = 0;
    p.phase = TouchPhase::Began;
    return;
  }
  if (p.pending != 0.0f) {
    // From 200, five steps inward would give 0 and are clamped to 20, so lastChange is -180, the
    // distance really moved.
    const float spread = std::max(kPinchMinSpread, p.spread + p.pending * kPinchPixelsPerStep);
    p.lastChange = spread - p.spread;
    p.spread = spread;
    p.pending = 0.0f;
    p.idleFrames = 0;
    // At the minimum, further inward steps change nothing, yet they still restart the idle count.
    p.phase = p.lastChange != 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
  } else {
    p.phase = ++p.idleFrames >= kPinchIdleFrames ? TouchPhase::Ended : TouchPhase::Stationary;
  }
}

void Input::publishTouches() {
  touches_.clear();
  for (const Finger& f : fingers_) touches_.push_back(f.touch);
  if (!pinch_.active) return;
  // The fingers lie level, A left and B right of a centre that stays fixed for the whole pinch.
  // Each takes half the change: spread 280 after 200 puts them 140 from the centre with deltas of
  // -40 and +40.
  const Vec2 half(pinch_.spread * 0.5f, 0.0f);
  const Vec2 move(pinch_.lastChange * 0.5f, 0.0f);
  touches_.push_back({kPinchFingerA, pinch_.centre - half, Vec2(0.0f) - move, pinch_.phase, true});
  touches_.push_back({kPinchFingerB, pinch_.centre + half, move, pinch_.phase, true});
}

// Finds real fingers only. The pointer goes stale once fingers_ grows or is erased from.
Input::Finger* Input::findFinger(int pointer) {
  for (Finger& f : fingers_)
    if (f.touch.fingerId == pointer) return &f;
  return nullptr;
}

const Touch* Input::findTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

float Input::keyboardAxis(std::string_view name) const {
  // Two keys for one direction still give 1, and opposite directions held together cancel to 0.
  auto either = [this](KeyCode a, KeyCode b) { return keyHeld(a) || keyHeld(b) ? 1.0f : 0.0f; };
  if (name == kHorizontal)
    return either(KeyCode::RightArrow, KeyCode::D) - either(KeyCode::LeftArrow, KeyCode::A);
  if (name == kVertical) return either(KeyCode::UpArrow, KeyCode::W) - either(KeyCode::DownArrow, KeyCode::S);
  return 0.0f;
}

float Input::axis(std::string_view name) const {
  const auto it = virtualAxes_.find(name);
  if (it != virtualAxes_.end() && it->second != 0.0f) return it->second;
  if (name == kHorizontal || name == kVertical) return keyboardAxis(name);
  // A name once set, even to 0, is in the map and so counts as known.
  if (it == virtualAxes_.end() && warnedAxes_.emplace(name).second)
    Log::warning("input: no axis named \"" + std::string(name) +
                 "\" (known: Horizontal, Vertical and virtual axes set by name)");
  return 0.0f;
}

void Input::setVirtualAxis(std::string_view name, float value) {
  // Infinity and NaN become 0 rather than a full deflection.
  const float clamped = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  const auto it = virtualAxes_.find(name);
  if (it != virtualAxes_.end())
    it->second = clamped;
  else
    virtualAxes_.emplace(std::string(name), clamped);
}

float Input::virtualAxis(std::string_view name) const {
  const auto it = virtualAxes_.find(name);
  return it == virtualAxes_.end() ? 0.0f : it->second;
}

// Replaces any earlier recorder, whose destructor flushes it; null stops recording.
void Input::recordTo(std::unique_ptr<InputRecorder> recorder) { recorder_ = std::move(recorder); }

void Input::replayFrom(std::unique_ptr<InputReplay> replay) { replay_ = std::move(replay); }

}  // namespace engine
