/*
 * Builds a finished save by loading the real game scene and turning its records into keys.
 * writeFullSiteSave loads the scene into a short-lived world, finds the manager and hands it to
 * writeFullSite, which walks rooms, goods, shelves and staff and writes one group of keys for
 * each. The process-wide store is swapped before the load and again after the world is gone, so
 * the caller's store receives only the keys written here.
 */
#include "tests/game/support/FullSiteSave.h"

#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/guidance/TutorialController.h"
#include "game/rooms/ShopUnlockController.h"
#include "game/staff/EmployeeHandler.h"
#include "game/startup/GameData.h"
#include "game/startup/GameManager.h"

namespace Generic::test {

namespace {

void writeFullSite(const GameManager& manager, engine::PreferenceStore& save) {
  save.setInt("firstPlay", 0);
  save.setInt("initTutorial", 1);
  save.setString(TutorialController::kFinishedKey, TutorialController::kFinishedValue);
  for (const RoomData& room : manager.data_holder->RoomDatas) {
    const std::string roomKey(enumName(room.roomName));
    save.setInt(roomKey, 0);
    // The index ends the key, so two sub-rooms sharing a name within one room still get separate
    // entries; the second sub-room's key ends in "1".
    for (std::size_t n = 0; n < room.subRoomData.size(); ++n)
      save.setInt(roomKey + std::string(enumName(room.subRoomData[n].SubRoomName)) + std::to_string(n), 0);
  }
  for (const Customer_data& goods : manager.data_holder->CustomerDatas)
    save.setInt(enumName(goods.itemType), 1);
  const auto& shelves = manager.shopUnlockController->shopData;
  for (const ShopUnlockData& shelf : shelves) save.setInt(shelf.LockKey(), 0);
  // The saved index is one past the last shelf: with 3 shelves the last is at 2 and 3 is written,
  // so no shelf is left as the next to buy.
  save.setInt(ShopUnlockController::kIndexKey, static_cast<int>(shelves.size()));
  for (const Employees& staff : manager.employeeHandler->employeeData.employees)
    save.setInt(staff.CountKey(), staff.maxSpawnCount);
}

}  // namespace

bool writeFullSiteSave(engine::SceneLoader& loader, engine::PreferenceStore& save, std::string& error) {
  engine::PreferenceStore::setCurrent(std::make_shared<engine::MemoryPreferenceStore>());
  bool written = false;
  {
    engine::World scratch;
    scratch.setSceneSource(&loader);
    const GameManager* manager =
        scratch.loadSceneNow("GamePlay", error) ? scratch.findObjectOfType<GameManager>(true) : nullptr;
    // A failed load leaves the manager null and takes the other branch, where a message already
    // set by the loader is kept.
    if (manager && manager->data_holder && manager->shopUnlockController && manager->employeeHandler) {
      writeFullSite(*manager, save);
      written = true;
    } else if (error.empty()) {
      error = "the game scene has no manager with its data, shelves and staff";
    }
  }
  // This runs after the block has destroyed the scratch world, so its objects still see the
  // scratch store while they are torn down.
  engine::PreferenceStore::setCurrent(nullptr);
  return written;
}

}  // namespace Generic::test
