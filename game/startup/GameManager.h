#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/LineRenderer.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/EnumClass.h"
#include "game/Generic/GenericSingletonClass.h"
#include "game/customers/CustomerLogic.h"
#include "game/guidance/NotificationHandler.h"
#include "game/guidance/TutorialController.h"
#include "game/player/HoldingItemDetails.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/rooms/ShopUnlockController.h"
#include "game/sales/CashCounterController.h"
#include "game/staff/EmployeeHandler.h"
#include "game/startup/GameData.h"

namespace Generic {

// The hub of the game scene: every other component finds the shared scene objects through
// GameManager::Instance(). When the scene starts it sets up logging and restores the site.
class GameManager : public GenericSingletonClass<GameManager> {
 public:
  engine::Ref<MainCharacterCotroller> player_main;
  engine::Ref<CustomerLogic> customer_Logic;  // the customer spawner
  engine::Ref<GameData> data_holder;
  engine::Ref<Generic::TutorialController> TutorialController;
  // Opens the next shop section's pad.
  engine::Ref<ShopUnlockController> shopUnlockController;
  engine::Ref<EmployeeHandler> employeeHandler;     // places the hired staff
  engine::Ref<CashCounterController> cashCounter;   // where customers queue and pay
  std::vector<HoldingItemDetails> holdingItemList;  // the template a carry stack shows for each kind
  engine::Ref<NotificationHandler> notificationHandler;
  engine::Ref<engine::LineRenderer> lr_obj;  // the template of the tutorial's floor arrows
  bool initTutorial = false;                 // designer field; the saved flag is InitTutorial()
  engine::Ref<engine::GameObject> tapToContinue_Panel;
  engine::Ref<engine::GameObject> joystick;
  bool isDebug = true;

  // True once the introduction has been shown and dismissed (saved as "initTutorial").
  bool InitTutorial() const;
  void InitTutorial(bool value);

  // Whether the room is still locked, as saved.
  bool GetUnlockStatOfRoom(Room_name name);

  // The first-run introduction: the camera zooms in, the character says hello (a tap moves on to
  // the next greeting), and a tap on the panel hands the game over.
  engine::Routine EnableTutorial();
  void tapToContinueTrigger();

  static constexpr float kIntroFieldOfView = 15.0f;
  static constexpr float kPlayFieldOfView = 24.5f;

  static void describe(engine::TypeDescriber<GameManager>& d);

 protected:
  void start() override;

 private:
  engine::Routine startSequence();
  void tweenCameraFieldOfView(float to);
  void greetingTapped();

  bool greetingTapped_ = false;  // a tap came while the current greeting shows
};

}  // namespace Generic
