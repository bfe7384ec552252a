/*
 * Keeps one notification on show at a time. ShowNotification and DisableNotification share
 * _currentActiveCode, which is kNoneActive while nothing is shown, and the bubble is reached
 * through GameManager's player. Without a player or an AudioManager that part is skipped and the
 * code is still recorded.
 */
#include "game/guidance/NotificationHandler.h"

#include "engine/platform/HapticKind.h"
#include "game/audio/AudioData.h"
#include "game/audio/AudioManager.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
MainCharacterCotroller* player() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->player_main.get() : nullptr;
}
}  // namespace

void NotificationHandler::ShowNotification(int notifyCode, notificationType type) {
  if (notifyCode == _currentActiveCode) return;
  // Without this the earlier bubble's timer would hide the new one early: with disbleTimeValue
  // 0.5, a second code 0.3 seconds after the first would vanish after 0.2.
  cancelInvoke();
  DisableNotification();
  // Has to follow DisableNotification, which sets the code back to kNoneActive.
  _currentActiveCode = notifyCode;
  if (type == notificationType::speechBubble) {
    if (MainCharacterCotroller* character = player()) character->EnableSpeechBuble(TextOf(notifyCode));
    // The string is the name registered in describe.
    invoke("DisableNotification", disbleTimeValue);
  }
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlaySFX(AudioData::EAudio::SFX_notifiactionAlert, engine::HapticKind::Success);
}

void NotificationHandler::DisableNotification() {
  if (MainCharacterCotroller* character = player()) character->DisableSpeechBuble();
  // Lets the same code be shown again.
  _currentActiveCode = kNoneActive;
}

void NotificationHandler::ShowTestNotification_speechBubble() {
  ShowNotification(0, notificationType::speechBubble);
}

std::string NotificationHandler::TextOf(int notifyCode) const {
  for (const NotificationDataClass& entry : notifyList)
    if (entry.notificationCode == notifyCode) return entry.notify_string;
  return {};
}

void NotificationHandler::describe(engine::TypeDescriber<NotificationHandler>& d) {
  d.field("notifyList", &NotificationHandler::notifyList)
      .field("disbleTimeValue", &NotificationHandler::disbleTimeValue)
      .field("_currentActiveCode", &NotificationHandler::_currentActiveCode)
      .method("DisableNotification", &NotificationHandler::DisableNotification)
      .method("ShowTestNotification_speechBubble", &NotificationHandler::ShowTestNotification_speechBubble);
}

WOOLWOOD_COMPONENT(NotificationHandler)

}  // namespace Generic
