#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/EnumClass.h"
#include "game/staff/Cashier.h"
#include "game/staff/EmployeeData.h"
#include "game/staff/Worker.h"

namespace Generic {

// The staff generator: places hired workers and cashiers as copies of its templates, under its own
// object, and carries out purchases. A room has at most one worker; buying again for that room
// raises the worker's carrying capacity (its stack's maxLimit) by one. Each purchase raises the
// record's saved count, and at the start of the game scene GenerateWithDelay replays the saved
// counts, one step a second.
class EmployeeHandler : public engine::Behaviour {
 public:
  static constexpr double kRestoreStepSeconds = 1.0;

  engine::Ref<Cashier> cashier;  // template copied for each cashier
  // Template copied for each worker; its stack's maxLimit is the base carrying capacity.
  engine::Ref<Worker> worker;
  EmployeeData employeeData;
  std::vector<engine::Ref<Worker>> workers;  // placed so far, in order

  // Brings the saved staff back: for each record in order, one step per purchase counted, a second
  // apart (a cashier per step; a worker at the first step, a capacity raise at each later one).
  // Records with no purchase take no time. Counts are read, never written, except a damaged one
  // outside 0 to the record's limit, which is brought into range with a warning and saved so. A purchase made
  // while it runs carries itself out and is not repeated: a step places or raises only what the site still
  // lacks.
  engine::Routine GenerateWithDelay();
  void InitEmployeeHandler();

  // One purchase for the worker record of `targetedRoom`, while below its limit: the first places
  // the worker, later ones raise its capacity. Nothing happens without such a record.
  void GenerateWorker(Room_name targetedRoom);
  void GenerateWorker() { GenerateWorker(Room_name::treeArea); }
  // One purchase for the cashier record, while below its limit.
  void GenerateCashier();

  // The record a purchase for `row` counts on (the first of its type, and for workers of its room),
  // or null when there is none or it has reached its limit.
  Employees* PurchasableRecord(const Employees& row);
  // Carries out purchase number `count` (0 for the first) of `record`: places its worker or cashier,
  // or raises its worker's capacity. The count itself is the caller's to save.
  void CarryOutPurchase(Employees& record, int count);

  // Places one worker (sent to its destination) or one cashier for `emp` and runs its spawn event.
  Worker* GenerateWorker(Employees& emp);
  Cashier* GenerateCashier(Employees& emp);

  // The first placed worker of the room, or null.
  Worker* WorkerOf(Room_name room) const;

  static void describe(engine::TypeDescriber<EmployeeHandler>& d);

 private:
  Employees* recordFor(EmployeeType type, Room_name room);
  Employees* cashierRecord();
  // One purchase of `record` while below its limit, counted and saved.
  void buy(Employees& record);
  // One capacity raise for the room's worker. Before the restore has brought that worker back
  // there is none to raise; the raise is then made by the restore, which reads the count.
  void RaiseCapacity(Room_name room);
  // Clamps a damaged saved count of `emp` to 0..maxSpawnCount, with a warning naming the key.
  void bringCountIntoRange(Employees& emp);
  // One step of the restore of `emp`.
  void restoreStep(Employees& emp, int step);
  // The carrying capacity of a newly placed worker.
  int baseCapacity() const;

  int placedCashiers_ = 0;
};

}  // namespace Generic
