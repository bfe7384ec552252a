/*
 * Installs a hook in the world's haptics that plays each pulse on an opened SDL controller. The
 * hook holds the raw controller handle and the object holds the world by reference, so the world
 * must outlive the object.
 */
#include "app/GamepadRumble.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"

namespace woolwood {

namespace {
// Clamps first, because a float outside the integer's range has no defined conversion; 0.5 gives
// 32767.
Uint16 strength(float amount) { return static_cast<Uint16>(std::clamp(amount, 0.0f, 1.0f) * 0xFFFF); }
}  // namespace

std::unique_ptr<GamepadRumble> GamepadRumble::attach(engine::World& world) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // Joysticks SDL has no controller mapping for are passed over, as is a controller that fails
    // to open.
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
      engine::Log::info(std::string("haptics go to the game controller '") + SDL_GameControllerName(pad) +
                        "'");
      return std::unique_ptr<GamepadRumble>(new GamepadRumble(world, pad));
    }
  }
  return nullptr;
}

GamepadRumble::GamepadRumble(engine::World& world, void* controller)
    : world_(world), controller_(controller) {
  engine::Haptics::of(world_).setRumbleHook([pad = static_cast<SDL_GameController*>(controller)](
                                                engine::HapticKind, const engine::Haptics::Rumble& rumble) {
    // SDL wants whole milliseconds: 0.25 s becomes 250, and a negative length becomes 0.
    const auto ms = static_cast<Uint32>(std::max(0.0, rumble.seconds) * 1000);
    return SDL_GameControllerRumble(pad, strength(rumble.lowFrequency), strength(rumble.highFrequency), ms) ==
           0;
  });
}

GamepadRumble::~GamepadRumble() {
  // The hook goes first, since it would otherwise keep a handle that the next line closes.
  engine::Haptics::of(world_).setRumbleHook(nullptr);
  SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
}

}  // namespace woolwood
