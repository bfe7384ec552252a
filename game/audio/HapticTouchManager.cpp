/*
 * Sends a pulse of a fixed kind to the current world's haptics through one helper, which reads the
 * stored switch on each call, so a changed setting applies from the next pulse.
 */
#include "game/audio/HapticTouchManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/PreferenceStore.h"

namespace Generic {

namespace {

constexpr const char* kKey = "IsHapticOn";

void pulse(engine::HapticKind kind) {
  if (!HapticTouchManager::isHpaticEnable()) return;
  // Without a current world the pulse is dropped and nothing is reported.
  if (engine::World* world = engine::World::current()) engine::Haptics::of(*world).play(kind);
}

}  // namespace

bool HapticTouchManager::isHpaticEnable() { return engine::PreferenceStore::current().getInt(kKey, 1) == 1; }

void HapticTouchManager::setIsHpaticEnable(int value) {
  engine::PreferenceStore::current().setInt(kKey, value);
}

void HapticTouchManager::LightHapticTouch() { pulse(engine::HapticKind::LightImpact); }

void HapticTouchManager::MediumHapticTouch() {
  // Checked here as well as in pulse, so that the log line appears only when the switch allows a
  // pulse.
  if (!isHpaticEnable()) return;
  engine::Log::info("Medium Haptic");
  pulse(engine::HapticKind::MediumImpact);
}

void HapticTouchManager::HeavyHapticTouch() { pulse(engine::HapticKind::HeavyImpact); }
void HapticTouchManager::SuccessHapticTouch() { pulse(engine::HapticKind::Success); }
void HapticTouchManager::WarningHapticTouch() { pulse(engine::HapticKind::Warning); }
void HapticTouchManager::FailureHapticTouch() { pulse(engine::HapticKind::Failure); }
void HapticTouchManager::SelectionHapticTouch() { pulse(engine::HapticKind::Selection); }

}  // namespace Generic
