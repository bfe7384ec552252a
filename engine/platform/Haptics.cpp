/*
 * Plays haptic feedback by turning a kind into a rumble pattern and handing it to the rumble
 * callback, if one is set. Each accepted request other than None is also recorded with its frame
 * and game time, whether or not it rumbled.
 */
#include "engine/platform/Haptics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Haptics& Haptics::of(World& world) {
  if (Haptics* existing = world.system<Haptics>()) return *existing;
  return world.addSystem<Haptics>(world);
}

Haptics::Rumble Haptics::rumbleFor(HapticKind kind) {
  // Short, distinct patterns: impacts differ in strength, notifications in length and motor.
  switch (kind) {
    case HapticKind::Selection:
      return {0.0f, 0.25f, 0.03};
    case HapticKind::Success:
      return {0.3f, 0.6f, 0.12};
    case HapticKind::Warning:
      return {0.5f, 0.5f, 0.2};
    case HapticKind::Failure:
      return {0.8f, 0.4f, 0.3};
    case HapticKind::LightImpact:
      return {0.2f, 0.1f, 0.05};
    case HapticKind::MediumImpact:
      return {0.5f, 0.3f, 0.07};
    case HapticKind::HeavyImpact:
      return {1.0f, 0.5f, 0.1};
    case HapticKind::None:
      break;
  }
  // Reached for None and for values outside the enum, both of which play() turns away before
  // asking for a pattern.
  return {};
}

void Haptics::play(HapticKind kind) {
  const std::string_view name = enumName(kind);
  if (name.empty()) {
    Log::error("haptics: unknown feedback kind " + std::to_string(enumValue(kind)));
    return;
  }
  if (kind == HapticKind::None) return;
  bool rumbled = false;
  if (rumble_) {
    const Rumble pattern = rumbleFor(kind);
    // The flag is assigned only if the callback returns, so a call that does not complete leaves
    // it false and the pulse is logged below.
    World::guarded("haptic rumble", nullptr, [&] { rumbled = rumble_(kind, pattern); });
  }
  // A long session keeps only its recent pulses: drop the older half once the list is full.
  if (records_.size() >= kMaxRecords)
    records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
  records_.push_back({kind, world_.time().frameCount(), world_.time().time(), rumbled});
  if (!rumbled) Log::info("haptic feedback: ", name);
}

}  // namespace engine
