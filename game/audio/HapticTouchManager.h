#pragma once

namespace Generic {

// Static haptic entry points with a switch of their own, "IsHapticOn" (1 on, anything else off;
// missing reads as on). The game's own pulses go through the sound manager and the settings panel.
class HapticTouchManager {
 public:
  HapticTouchManager() = delete;

  static bool isHpaticEnable();
  static void setIsHpaticEnable(int value);

  static void LightHapticTouch();
  static void MediumHapticTouch();
  static void HeavyHapticTouch();
  static void SuccessHapticTouch();
  static void WarningHapticTouch();
  static void FailureHapticTouch();
  static void SelectionHapticTouch();
};

}  // namespace Generic
