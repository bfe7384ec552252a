/*
 * Brings the game scene up in a fixed order and runs the first-run introduction. startSequence
 * restores the rooms, waits, starts the staff replay, and then lets the saved initTutorial flag
 * choose between the introduction and the tutorial. The introduction locks the player's movement
 * and finishes by subscribing tapToContinueTrigger, which saves the flag, unlocks movement and
 * starts the tutorial, so both paths end in the same init call.
 */
#include "game/startup/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/view/Camera.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/input/TouchScript.h"
#include "game/rooms/RoomManger.h"

namespace Generic {

bool GameManager::InitTutorial() const { return Playerprefs_wrapper::GetBool("initTutorial", false); }

void GameManager::InitTutorial(bool value) { Playerprefs_wrapper::SetBool("initTutorial", value); }

// The answer is true for locked, and also when there is no data to ask. The first record with the
// name decides. Reading it can write to the save, because a fresh save stores the room's default
// on first read.
bool GameManager::GetUnlockStatOfRoom(Room_name name) {
  if (!data_holder) return true;
  for (RoomData& room : data_holder->RoomDatas) {
    if (room.roomName != name) continue;
    const bool locked = room.CurrentUnlockStat();
    engine::Log::info("current lock stat: ", locked ? "True" : "False");
    return locked;
  }
  // A room the scene does not describe cannot be open.
  return true;
}

void GameManager::start() { startRoutine(startSequence()); }

engine::Routine GameManager::startSequence() {
  engine::Log::setEnabled(isDebug);
  if (tapToContinue_Panel) tapToContinue_Panel->setActive(false);
  co_await engine::WaitForSeconds{0.1};
  if (data_holder)
    for (RoomData& data : data_holder->RoomDatas) {
      if (data.room) {
        data.room->SetRoomData(data);
        continue;
      }
      // A record without its room is a scene fault: say so, and still restore the saved flag.
      engine::Log::error("room record " + std::string(enumName(data.roomName)) + " has no room");
      // The result is dropped on purpose: the read itself stores a fresh save's default, and a
      // default of false also makes the room's goods available to customers.
      data.CurrentUnlockStat();
    }
  co_await engine::WaitForSeconds{0.8};
  // Runs as the staff generator's own routine and is not awaited, so the introduction or tutorial
  // below starts at once even when many purchases take a second each to replay.
  if (employeeHandler) employeeHandler->startRoutine(employeeHandler->GenerateWithDelay());
  if (!InitTutorial())
    startRoutine(EnableTutorial());
  else if (TutorialController)
    TutorialController->init();
}

void GameManager::tweenCameraFieldOfView(float to) {
  engine::Camera* camera = engine::Camera::main(world());
  if (!camera) return;
  // The tween runs on for a second after this call returns, so the callback holds a Ref and tests
  // it on each step instead of keeping the raw camera pointer.
  engine::Ref<engine::Camera> target(camera);
  engine::TweenSystem::of(world()).value(camera->gameObject(), camera->fieldOfView, to, 1.0,
                                         [target](float value) {
                                           if (target) target->fieldOfView = value;
                                         });
}

engine::Routine GameManager::EnableTutorial() {
  engine::Log::info("Init Tutorial Active");
  // Movement stays off through all the greetings, until tapToContinueTrigger turns it back on.
  if (player_main) player_main->playerMovement = false;
  tweenCameraFieldOfView(kIntroFieldOfView);
  co_await engine::WaitForSeconds{0.8};
  // The character's four greetings, one after another. A tap brings the next one at once (players
  // who read fast need not wait); only the panel after the last one hands the game over.
  TouchScript* touch = TouchScript::Instance();
  if (touch) touch->OnClick.subscribe(this, &GameManager::greetingTapped);
  for (int code = 7; code <= 10; ++code) {
    // Used when there is no notification handler: each greeting then lasts 0.5 + 0.5 = 1 second.
    // With a handler whose disbleTimeValue is 2, the wait is 2.5 seconds.
    float shown = 0.5f;
    if (notificationHandler) {
      notificationHandler->ShowNotification(code, notificationType::speechBubble);
      shown = notificationHandler->disbleTimeValue;
    }
    // Cleared for each greeting, so one tap skips one greeting and does not carry over to the
    // next.
    greetingTapped_ = false;
    const double until = world().time().time() + shown + 0.5;
    const auto readOrTapped = [this, until] {
      // The small tolerance keeps rounding in the summed time from holding the greeting for one
      // more frame.
      return greetingTapped_ || world().time().time() >= until - 1e-9;
    };
    co_await engine::WaitUntil(readOrTapped);
  }
  // The instance is looked up again because the waits above span many frames. Greeting taps are
  // unsubscribed before the handover listener is added, so from here a tap has a single meaning.
  if ((touch = TouchScript::Instance())) touch->OnClick.unsubscribe(this, &GameManager::greetingTapped);
  if (tapToContinue_Panel) tapToContinue_Panel->setActive(true);
  if (joystick) joystick->setActive(false);
  if (TouchScript* touch = TouchScript::Instance())
    touch->OnClick.subscribe(this, &GameManager::tapToContinueTrigger);
}

void GameManager::greetingTapped() { greetingTapped_ = true; }

void GameManager::tapToContinueTrigger() {
  // Unsubscribing first makes the handover happen once; later taps during play do not reach it.
  if (TouchScript* touch = TouchScript::Instance())
    touch->OnClick.unsubscribe(this, &GameManager::tapToContinueTrigger);
  // Saved only at the handover, so a game closed during the greetings shows the introduction again
  // at the next start.
  InitTutorial(true);
  if (joystick) joystick->setActive(true);
  if (tapToContinue_Panel) tapToContinue_Panel->setActive(false);
  if (TutorialController) TutorialController->init();
  if (player_main) player_main->playerMovement = true;
  tweenCameraFieldOfView(kPlayFieldOfView);
}

void GameManager::describe(engine::TypeDescriber<GameManager>& d) {
  d.field("player_main", &GameManager::player_main)
      .field("customer_Logic", &GameManager::customer_Logic)
      .field("data_holder", &GameManager::data_holder)
      .field("TutorialController", &GameManager::TutorialController)
      .field("shopUnlockController", &GameManager::shopUnlockController)
      .field("employeeHandler", &GameManager::employeeHandler)
      .field("cashCounter", &GameManager::cashCounter)
      .field("holdingItemList", &GameManager::holdingItemList)
      .field("notificationHandler", &GameManager::notificationHandler)
      .field("lr_obj", &GameManager::lr_obj)
      .field("initTutorial", &GameManager::initTutorial)
      .field("tapToContinue_Panel", &GameManager::tapToContinue_Panel)
      .field("joystick", &GameManager::joystick)
      .field("isDebug", &GameManager::isDebug)
      .routine("EnableTutorial", &GameManager::EnableTutorial)
      .method("tapToContinueTrigger", &GameManager::tapToContinueTrigger)
      .executionOrder(-50);
}

WOOLWOOD_COMPONENT(GameManager)

}  // namespace Generic
