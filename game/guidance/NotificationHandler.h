#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/EnumClass.h"
#include "game/guidance/NotificationDataClass.h"

namespace Generic {

// Short messages to the player, by code: the code's text in the player character's speech bubble
// for disbleTimeValue seconds, with an alert sound and a haptic pulse. A code already on show is
// not repeated, so a condition raised on every contact neither restarts the bubble nor the sound;
// a new code replaces the bubble at once and restarts the hide timer.
//
// Codes: 0 the wallet is short, 1 every machine input slot is full, 2 hands full at a harvest
// area, 3 the stack is full, 4 the pick-up point's room is locked, 6 the machine's shop section is
// locked, 7 to 10 the introduction.
class NotificationHandler : public engine::Behaviour {
 public:
  static constexpr int kNoneActive = 99;

  std::vector<NotificationDataClass> notifyList;
  float disbleTimeValue = 0.5f;  // seconds a bubble stays
  int _currentActiveCode = kNoneActive;

  void ShowNotification(int notifyCode, notificationType type);
  // Hides the bubble; nothing is on show afterwards.
  void DisableNotification();
  // Developer hook: code 0 as a bubble.
  void ShowTestNotification_speechBubble();

  // The text of a code: the first entry with it, or empty.
  std::string TextOf(int notifyCode) const;

  static void describe(engine::TypeDescriber<NotificationHandler>& d);
};

}  // namespace Generic
