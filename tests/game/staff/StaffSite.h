#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/staff/ButtonInteractibleCheck.h"
#include "game/staff/Cashier.h"
#include "game/staff/EmployeeHandler.h"
#include "game/staff/HireWorkerPanel.h"
#include "game/staff/Worker.h"
#include "game/startup/GameData.h"
#include "tests/game/support/GameSite.h"

namespace Generic::test {

// A game site with staff: the tree room open (with its manager) and the sheep room locked, a floor to walk
// on, the staff generator with a worker template (agent, stack, hand-held axe) and a cashier template, and
// three records: the tree worker, the cashier and the sheep worker. The hire panel, built on
// demand, has one row per record with both faces.
class StaffSite {
 public:
  static constexpr int kTreeWorker = 0;
  static constexpr int kCashier = 1;
  static constexpr int kSheepWorker = 2;
  static constexpr int kBaseCapacity = 2;
  static constexpr double kPressSeconds = 0.25;  // a button press has played
  static inline const engine::Vec3 kWorkerSpawn{3, 0, 1};
  static inline const engine::Vec3 kTreeRest{3, 0, 4};
  static inline const engine::Vec3 kCashierSpawn{-2, 0, 5};

  StaffSite();

  Employees& record(int index) { return handler->employeeData.employees[static_cast<std::size_t>(index)]; }
  void saveCount(int index, int count) { record(index).CurrentSpawnCount(count); }
  // Runs the game manager's start sequence to its end, the start of the restore included.
  void startGame() { site.stepSeconds(1.0); }

  // Builds the hire panel and opens it.
  HireWorkerPanel& openPanel();
  HireElementClass& row(int index) { return panel->hireUIData[static_cast<std::size_t>(index)]; }
  // A tap on the row's hire button, and the time for the press to play.
  void tapHire(int index);

  std::vector<Cashier*> cashiers();
  int capacity(Worker& worker) { return worker.stackController->maxLimit; }

  GameSite site;
  GameData* data = nullptr;
  RoomManger* treeRoom = nullptr;  // the sheep room has no manager
  EmployeeHandler* handler = nullptr;
  engine::GameObject* axe = nullptr;  // in the template's hand
  engine::Transform* rest = nullptr;
  engine::Transform* cashierSpawn = nullptr;
  std::vector<int> spawnEvents;  // per record
  engine::GameObject* panelObject = nullptr;
  HireWorkerPanel* panel = nullptr;
};

}  // namespace Generic::test
