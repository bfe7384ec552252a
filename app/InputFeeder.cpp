/*
 * Sorts SDL events by type and turns them into pointer, wheel and key calls on the engine's input.
 * Positions are scaled by the sizes last given to resize, so that call must come before the first
 * pointer event. The held flag and the finger list record which pointers are down; they keep
 * presses and lifts paired and tell releaseAll what to lift.
 */
#include "app/InputFeeder.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace woolwood {

namespace {

using engine::KeyCode;

constexpr int kFirstFingerPointer = 1;

}  // namespace

std::optional<KeyCode> InputFeeder::keyCodeOf(SDL_Scancode scancode) {
  // Counts on both enums running from A to Z without gaps: SDL's C is two past its A, so it
  // becomes KeyCode::A + 2.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
  // SDL's digit row runs 1..9 then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
  switch (scancode) {
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_F3:
      return KeyCode::F3;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    default:
      // handleKey takes this to mean the key is not input and returns false.
      return std::nullopt;
  }
}

void InputFeeder::resize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  const engine::Vec2 window(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
  const engine::Vec2 drawable(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight));
  // Stored before the early return, because the window's size can change while the drawable's does
  // not, and fromWindow divides by it.
  window_ = window;
  if (drawable == drawable_) return;
  drawable_ = drawable;
  input_.setScreenSize(drawable);
}

// A mouse position names a window pixel from the top-left corner; its centre is what was pointed at.
engine::Vec2 InputFeeder::fromWindow(int x, int y) const {
  // With a 540x960 window on a 1080x1920 drawable the scale is 2, so the top-left pixel (0, 0)
  // becomes (0.5, 959.5) and then (1, 1919). A side of zero uses a scale of 1 instead of dividing
  // by zero.
  const engine::Vec2 perPoint(window_.x > 0 ? drawable_.x / window_.x : 1.0f,
                              window_.y > 0 ? drawable_.y / window_.y : 1.0f);
  return engine::Vec2(static_cast<float>(x) + 0.5f, window_.y - static_cast<float>(y) - 0.5f) * perPoint;
}

// Touch positions are fractions of the window, from the top-left corner.
engine::Vec2 InputFeeder::fromTouch(float x, float y) const { return engine::Vec2(x, 1.0f - y) * drawable_; }

bool InputFeeder::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return handleMouse(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return handleFinger(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return handleKey(event);
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      releaseAll();
      return true;
    default:
      return false;
  }
}

bool InputFeeder::handleMouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEWHEEL) {
    if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
    // With flipped (natural) scrolling SDL reports the opposite sign, so it is turned back. The
    // precise value keeps fractions of a step, and a purely sideways scroll gives 0 and is not
    // fed.
    const float steps =
        event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
    if (steps != 0.0f) input_.wheel(steps);
    return true;
  }
  if (event.type == SDL_MOUSEMOTION) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return false;  // the finger is fed as a touch
    // Kept because releaseAll has no event to take a position from.
    mousePosition_ = fromWindow(event.motion.x, event.motion.y);
    input_.pointerMove(engine::Input::kMousePointer, mousePosition_);
    return true;
  }
  if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
  mousePosition_ = fromWindow(event.button.x, event.button.y);
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // After releaseAll has cleared the flag, the button's real release still arrives; it stops here
  // instead of lifting the pointer twice.
  if (down == mouseHeld_) return true;  // a press or release already fed (focus came back mid-press)
  mouseHeld_ = down;
  if (down)
    input_.pointerDown(engine::Input::kMousePointer, mousePosition_);
  else
    input_.pointerUp(engine::Input::kMousePointer, mousePosition_);
  return true;
}

InputFeeder::Finger* InputFeeder::find(SDL_FingerID id) {
  const auto it =
      std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
  // Points into the vector, so it holds only until a finger is added or erased.
  return it == fingers_.end() ? nullptr : &*it;
}

int InputFeeder::freePointer() const {
  // With pointers 1 and 3 taken this gives 2. The search ends because the list is finite.
  int pointer = kFirstFingerPointer;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.pointer == pointer; }))
    ++pointer;
  return pointer;
}

bool InputFeeder::handleFinger(const SDL_Event& event) {
  const engine::Vec2 position = fromTouch(event.tfinger.x, event.tfinger.y);
  Finger* finger = find(event.tfinger.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    // A second landing of a known finger is swallowed, so that one finger never holds two
    // pointers.
    if (finger) return true;
    // The number is chosen before the new finger joins the list, so it is compared with the others
    // alone.
    fingers_.push_back(Finger{event.tfinger.fingerId, freePointer(), position});
    input_.pointerDown(fingers_.back().pointer, position);
    return true;
  }
  if (!finger) return true;  // went down before the window had focus, or was released meanwhile
  finger->position = position;
  if (event.type == SDL_FINGERMOTION) {
    input_.pointerMove(finger->pointer, position);
    return true;
  }
  input_.pointerUp(finger->pointer, position);
  // Subtracting the vector's start turns the pointer into an index. The lift comes first, because
  // erasing invalidates the pointer; afterwards the number is free for the next finger.
  fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
  return true;
}

bool InputFeeder::handleKey(const SDL_Event& event) {
  // A repeat is swallowed as handled, so a held key gives a single press.
  if (event.key.repeat != 0) return true;
  const std::optional<KeyCode> key = keyCodeOf(event.key.keysym.scancode);
  if (!key) return false;
  input_.key(*key, event.type == SDL_KEYDOWN);
  return true;
}

void InputFeeder::releaseAll() {
  // Clearing the flag and the list as well makes a second call harmless and lets late lifts be
  // ignored.
  if (mouseHeld_) input_.pointerUp(engine::Input::kMousePointer, mousePosition_);
  mouseHeld_ = false;
  for (const Finger& finger : fingers_) input_.pointerUp(finger.pointer, finger.position);
  fingers_.clear();
}

}  // namespace woolwood
