#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/EnumClass.h"
#include "game/rooms/RoomEmployeeController.h"
#include "game/rooms/SubRoomAreaManager.h"
#include "game/rooms/UnlockCanvasScript.h"
#include "game/startup/GameData.h"

namespace Generic {

// One room of the site. The game's start hands it its record: a locked room shows its pad (and,
// once the player can afford it, a one-time hint); an open room opens its content and hands its
// sub-rooms their records. Buying the room saves it at once, drops its content in and opens it for
// customers.
class RoomManger : public engine::Behaviour {
 public:
  static constexpr const char* kTutorialKeySuffix = "sheepArea_tutorial";  // the same for every room
  static constexpr double kFirstTutorialTest = 0.8;                        // seconds
  static constexpr double kTutorialTestPeriod = 1.0;

  Room_name roomName = Room_name::treeArea;
  engine::Ref<UnlockCanvasScript> unlockCanvas;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<engine::GameObject> unlockObj;
  float height = 3.0f;    // drop height of the unlock animation
  float animTime = 1.0f;  // seconds of the unlock animation
  engine::Ref<engine::GameObject> dustObj;
  std::vector<engine::Ref<SubRoomAreaManager>> subAreaManagers;  // filled as they get their records
  bool istutorial = false;
  engine::Ref<engine::GameObject> tutorialObj;
  engine::Ref<RoomEmployeeController> employeeController;  // found on the same object at creation
  RoomData room_data;

  // Restores the room from its record (called once by the game's start).
  void SetRoomData(RoomData& data);
  // Opens the room, with the drop animation (bought now) or without (restored).
  void UnlockRoom(bool isAnim);
  // The repeating test that shows the hint once the pad is affordable.
  void CheckForTutorial();

  // The room's one-time hint is still to be shown; saved under the object's name + the suffix.
  bool Istutorial() const;
  void Istutorial(bool value);
  std::string TutorialKey() const;

  static void describe(engine::TypeDescriber<RoomManger>& d);

 protected:
  void awake() override;

 private:
  void preparePad();
  void dropIn();
  // Builds every sub-room's key into `data` and hands each sub-room its entry.
  void handSubRoomsData(RoomData& data, bool first);
  void saveBought();
  void stopTutorialTest() { cancelInvoke("CheckForTutorial"); }
  static void spawnCustomers();
};

}  // namespace Generic
