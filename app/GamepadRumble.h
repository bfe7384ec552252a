#pragma once

#include <memory>

namespace engine {
class World;
}

namespace woolwood {

// Sends the game's haptic pulses to the first attached game controller as a rumble. Without a
// controller the pulses stay recorded and logged by the engine, as in headless runs.
class GamepadRumble {
 public:
  // Opens the first controller, if any, and routes the world's haptics to it.
  static std::unique_ptr<GamepadRumble> attach(engine::World& world);
  ~GamepadRumble();
  GamepadRumble(const GamepadRumble&) = delete;
  GamepadRumble& operator=(const GamepadRumble&) = delete;

 private:
  GamepadRumble(engine::World& world, void* controller);
  engine::World& world_;
  void* controller_;  // SDL_GameController*, kept opaque so the header needs no SDL
};

}  // namespace woolwood
