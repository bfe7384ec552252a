#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace engine {
class Input;
}

namespace woolwood {

// Feeds the window's SDL events to the engine's input model, in the engine's screen convention:
// drawable pixels with the origin at the bottom-left corner.
//
// - The left mouse button is the finger Input::kMousePointer (0) while held; moving the mouse
//   without it is hover. SDL's copies of touches as mouse events are dropped.
// - Each touch finger is a further pointer, numbered from 1 (the lowest number free when it lands).
// - The wheel drives the emulated pinch (up spreads the fingers, zooming in).
// - Keys go by their place on the keyboard (scancodes), so WASD sits under the left hand on every
//   layout; keys the engine has no code for, and key repeats, are left out.
// - Losing the window's focus lifts whatever is held, so no finger stays down for good.
class InputFeeder {
 public:
  explicit InputFeeder(engine::Input& input) : input_(input) {}

  // The window's size in SDL's window coordinates and its drawable's in pixels (larger on dense
  // screens). Tells the input model the drawable size whenever it changes.
  void resize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Feeds one event; false for events that are not input.
  bool handle(const SDL_Event& event);
  // Lifts the mouse button and every finger.
  void releaseAll();

  static std::optional<engine::KeyCode> keyCodeOf(SDL_Scancode scancode);

 private:
  engine::Vec2 fromWindow(int x, int y) const;
  engine::Vec2 fromTouch(float x, float y) const;
  bool handleMouse(const SDL_Event& event);
  bool handleFinger(const SDL_Event& event);
  bool handleKey(const SDL_Event& event);
  struct Finger {
    SDL_FingerID id;
    int pointer;
    engine::Vec2 position;
  };
  Finger* find(SDL_FingerID id);
  int freePointer() const;

  engine::Input& input_;
  engine::Vec2 window_{0.0f};
  engine::Vec2 drawable_{0.0f};
  bool mouseHeld_ = false;
  engine::Vec2 mousePosition_{0.0f};
  std::vector<Finger> fingers_;
};

}  // namespace woolwood
