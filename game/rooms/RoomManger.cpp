/*
 * Restores a room from its record or opens it on purchase. SetRoomData comes first: a locked room
 * prepares its pad and starts the hint test, while an open one shows its content and hands out the
 * sub-room entries at once. When the pad completes, its callback runs UnlockRoom with animation,
 * which marks the record as unlocked and does the same handing out.
 */
#include "game/rooms/RoomManger.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/rooms/UnlockDrop.h"
#include "game/sales/CurrencyController.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {
// The game data's own record of the room, where the sub-rooms' keys are kept.
RoomData* sharedRecord(Room_name name) {
  GameManager* manager = GameManager::Instance();
  GameData* data = manager ? manager->data_holder.get() : nullptr;
  if (!data) return nullptr;
  for (RoomData& room : data->RoomDatas)
    if (room.roomName == name) return &room;
  return nullptr;
}
}  // namespace

void RoomManger::awake() { employeeController = gameObject().getComponent<RoomEmployeeController>(); }

bool RoomManger::Istutorial() const { return Playerprefs_wrapper::GetBool(TutorialKey(), true); }

void RoomManger::Istutorial(bool value) { Playerprefs_wrapper::SetBool(TutorialKey(), value); }

// Renaming the object changes the key, so a hint marked as shown under the old name is no longer
// found.
std::string RoomManger::TutorialKey() const { return gameObject().name() + kTutorialKeySuffix; }

void RoomManger::SetRoomData(RoomData& data) {
  room_data = data;
  // True means locked here, and UnlockRoom passes false to mark the room as open.
  const bool locked = room_data.CurrentUnlockStat();
  engine::Log::info(std::string("room lock stat ") + (locked ? "True" : "False"));
  if (locked) {
    SetActiveIfSet(lockObj, true);
    SetActiveIfSet(unlockObj, false);
    preparePad();
    // The name must stay the same here, in stopTutorialTest and in describe.
    invokeRepeating("CheckForTutorial", kFirstTutorialTest, kTutorialTestPeriod);
  } else {
    UnlockRoom(false);
    handSubRoomsData(data, false);
    spawnCustomers();
  }
  SetActiveIfSet(dustObj, false);
}

void RoomManger::preparePad() {
  UnlockCanvasScript* pad = unlockCanvas.get();
  if (!pad) {
    engine::Log::error(std::string("room ") + std::string(enumName(roomName)) + " has no unlock pad");
    return;
  }
  pad->keyName = std::string(enumName(roomName));
  if (engine::WorldLabel* name = pad->areaNameText.get()) name->text = room_data.roomNameToDisplay;
  pad->SetCurrency(room_data.price);
  // The pad may complete long after this call, so the callback holds a Ref and tests it then
  // instead of using a bare this.
  engine::Ref<RoomManger> self(this);
  pad->OnCompleteAction = [self] {
    if (self) self->UnlockRoom(true);
  };
}

void RoomManger::UnlockRoom(bool isAnim) {
  SetActiveIfSet(lockObj, false);
  if (!isAnim) {
    SetActiveIfSet(unlockObj, true);
    stopTutorialTest();
    return;
  }
  dropIn();
  RoomData* record = sharedRecord(roomName);
  // A reference, not a copy, so the unlock reaches the game data; without a shared record only
  // room_data changes.
  RoomData& bought = record ? *record : room_data;
  bought.CurrentUnlockStat(false);
  engine::Analytics::of(world()).sendDesignEvent(std::string(enumName(roomName)) + "_unlocked");
  handSubRoomsData(bought, true);
  spawnCustomers();
  stopTutorialTest();
}

// Only the dust and the sound wait for the drop to land.
void RoomManger::dropIn() {
  if (unlockObj) DropInUnlocked(*unlockObj, height, animTime, dustObj);
}

void RoomManger::handSubRoomsData(RoomData& data, bool first) {
  const std::string room(enumName(data.roomName));
  for (std::size_t n = 0; n < data.subRoomData.size(); ++n) {
    SubRoomData& entry = data.subRoomData[n];
    // The index keeps two sub-rooms of the same name apart: names R and S at place 1 give RS1.
    // Reordering the entries therefore changes their keys.
    entry._subRoomName = room + std::string(enumName(entry.SubRoomName)) + std::to_string(n);
    SubRoomAreaManager* sub = entry.SubRoomAreaManager.get();
    if (!sub) {
      engine::Log::error("sub-room " + entry._subRoomName + " has no SubRoomAreaManager");
      continue;
    }
    sub->SetRoomData(entry, first);
    if (std::find(subAreaManagers.begin(), subAreaManagers.end(), sub) == subAreaManagers.end())
      subAreaManagers.emplace_back(sub);
  }
  // room_data is a separate copy and needs the keys just built; when data is room_data itself
  // there is nothing to copy.
  if (&data != &room_data) room_data.subRoomData = data.subRoomData;
}

void RoomManger::spawnCustomers() {
  GameManager* manager = GameManager::Instance();
  if (manager && manager->customer_Logic) manager->customer_Logic->SpawnCustomer();
}

// Shown once, when the money first reaches the pad's remaining price.
void RoomManger::CheckForTutorial() {
  // istutorial is the room's own switch for having a hint, while Istutorial() is the saved flag
  // that turns false once the hint was shown.
  if (!istutorial || !Istutorial()) return;
  CurrencyController* wallet = CurrencyController::Instance();
  UnlockCanvasScript* pad = unlockCanvas.get();
  if (!wallet || !pad) return;
  if (!wallet->CheckForAvailableMoney(pad->CurrentPrice()) || !gameObject().activeInHierarchy()) return;
  // Cleared only after all the tests pass, so a room that is hidden or not yet affordable keeps
  // its hint for a later try.
  Istutorial(false);
  SetActiveIfSet(tutorialObj, true);
  stopTutorialTest();
}

// room_data is not registered here, because SetRoomData supplies it.
void RoomManger::describe(engine::TypeDescriber<RoomManger>& d) {
  d.field("roomName", &RoomManger::roomName)
      .field("unlockCanvas", &RoomManger::unlockCanvas)
      .field("lockObj", &RoomManger::lockObj)
      .field("unlockObj", &RoomManger::unlockObj)
      .field("height", &RoomManger::height)
      .field("animTime", &RoomManger::animTime)
      .field("dustObj", &RoomManger::dustObj)
      .field("subAreaManagers", &RoomManger::subAreaManagers)
      .field("istutorial", &RoomManger::istutorial)
      .field("tutorialObj", &RoomManger::tutorialObj)
      .method("CheckForTutorial", &RoomManger::CheckForTutorial);
}

WOOLWOOD_COMPONENT(RoomManger)

}  // namespace Generic
