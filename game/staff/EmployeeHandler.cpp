/*
 * Puts hired staff into the scene, both those already counted in the records and new purchases. A
 * record's count stands for steps, not bodies: a room's first step places a worker and each later
 * one raises that worker's stack limit by one, while each cashier step places another cashier.
 * Restoring replays the counts with pauses in which purchases may land, so each restore step first
 * checks whether the scene already shows its result.
 */
#include "game/staff/EmployeeHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Generic {

engine::Routine EmployeeHandler::GenerateWithDelay() {
  for (Employees& emp : employeeData.employees) bringCountIntoRange(emp);
  for (std::size_t r = 0; r < employeeData.employees.size(); ++r) {
    // The record is looked up by index and its count read again on each pass, so a purchase made
    // during a pause lengthens the loop instead of being missed.
    for (int step = 0; step < employeeData.employees[r].CurrentSpawnCount(); ++step) {
      restoreStep(employeeData.employees[r], step);
      co_await engine::WaitForSeconds{kRestoreStepSeconds};
    }
  }
}

// A count past the record's limit would place a cashier a second for as long as it says, and a
// negative one would let the panel sell more workers than a room takes: both are damage.
void EmployeeHandler::bringCountIntoRange(Employees& emp) {
  const int saved = emp.CurrentSpawnCount();
  // The inner max keeps the upper bound from falling below 0, as std::clamp needs bounds in order.
  // With a limit of 3, a saved 7 becomes 3 and -2 becomes 0.
  const int count = std::clamp(saved, 0, std::max(0, emp.maxSpawnCount));
  if (count == saved) return;
  engine::Log::warning("staff: saved count " + emp.CountKey() + " = " + std::to_string(saved) +
                       " is outside 0.." + std::to_string(emp.maxSpawnCount) + "; using " +
                       std::to_string(count));
  emp.CurrentSpawnCount(count);
}

void EmployeeHandler::restoreStep(Employees& emp, int step) {
  if (emp.empType == EmployeeType::Chashier) {
    // Steps count from 0, so step n calls for n + 1 cashiers. One bought before step 0 ran makes
    // placedCashiers_ 1, and step 0 then places no second one.
    if (placedCashiers_ <= step) GenerateCashier(emp);
    return;
  }
  Worker* hand = WorkerOf(emp.targetedRoom);
  if (!hand) {
    if (step == 0) GenerateWorker(emp);
    return;
  }
  StackController* stack = hand->stackController.get();
  // Step n stands for the template's limit plus n. From a template limit of 4, a count of 3 ends
  // at 6; if a purchase has already raised it to 5, step 1 changes nothing.
  if (stack && stack->maxLimit < baseCapacity() + step) ++stack->maxLimit;
}

// Read from the template because a placed worker's own limit grows with each step.
int EmployeeHandler::baseCapacity() const {
  const StackController* stack = worker ? worker->gameObject().getComponent<StackController>() : nullptr;
  return stack ? stack->maxLimit : 0;
}

// Returns while the restoring is still under way.
void EmployeeHandler::InitEmployeeHandler() { startRoutine(GenerateWithDelay()); }

void EmployeeHandler::GenerateWorker(Room_name targetedRoom) {
  Employees* emp = recordFor(EmployeeType::Worker, targetedRoom);
  if (!emp) return;
  buy(*emp);
}

void EmployeeHandler::GenerateCashier() {
  Employees* emp = cashierRecord();
  if (!emp) return;
  buy(*emp);
}

void EmployeeHandler::buy(Employees& record) {
  const int count = record.CurrentSpawnCount();
  if (count >= record.maxSpawnCount) return;
  CarryOutPurchase(record, count);
  record.CurrentSpawnCount(count + 1);
}

// `row` only identifies the record and may be a copy. The result points into employeeData, so it
// is valid only until that list is resized; null means no match or a full count.
Employees* EmployeeHandler::PurchasableRecord(const Employees& row) {
  Employees* record = row.empType == EmployeeType::Worker ? recordFor(EmployeeType::Worker, row.targetedRoom)
                                                          : cashierRecord();
  if (!record || record->CurrentSpawnCount() >= record->maxSpawnCount) return nullptr;
  return record;
}

// `count` is the number held before this purchase. It is not raised here: the caller must save the
// new one, as buy() does.
void EmployeeHandler::CarryOutPurchase(Employees& record, int count) {
  if (record.empType == EmployeeType::Chashier) {
    GenerateCashier(record);
  } else if (count <= 0) {
    GenerateWorker(record);
  } else {
    RaiseCapacity(record.targetedRoom);
  }
}

Worker* EmployeeHandler::GenerateWorker(Employees& emp) {
  if (!worker) {
    engine::Log::error("EmployeeHandler on '" + gameObject().name() + "': no worker template to copy");
    return nullptr;
  }
  engine::GameObject& copy = world().instantiate(worker->gameObject(), &transform());
  Worker* placed = copy.getComponent<Worker>();
  placed->Init();
  if (emp.spawnPosition) copy.transform().setPosition(emp.spawnPosition->localPosition());
  placed->SetDestination(emp.destinationPosition.get());
  placed->roomType = emp.targetedRoom;
  placed->defaultDestination = emp.destinationPosition;
  placed->AssignProperties();
  emp.onSpawnEvent.invoke();
  // Listed only after the spawn event, so WorkerOf cannot find this worker while the event's
  // listeners run.
  workers.emplace_back(placed);
  return placed;
}

Cashier* EmployeeHandler::GenerateCashier(Employees& emp) {
  if (!cashier) {
    engine::Log::error("EmployeeHandler on '" + gameObject().name() + "': no cashier template to copy");
    return nullptr;
  }
  engine::GameObject& copy = world().instantiate(cashier->gameObject(), &transform());
  if (emp.spawnPosition)
    copy.transform().setPositionAndRotation(emp.spawnPosition->localPosition(),
                                            emp.spawnPosition->rotation());
  ++placedCashiers_;
  emp.onSpawnEvent.invoke();
  return copy.getComponent<Cashier>();
}

// Empty entries are skipped, and the first worker with a matching roomType wins.
Worker* EmployeeHandler::WorkerOf(Room_name room) const {
  for (const engine::Ref<Worker>& placed : workers)
    if (placed && placed->roomType == room) return placed.get();
  return nullptr;
}

void EmployeeHandler::RaiseCapacity(Room_name room) {
  Worker* hand = WorkerOf(room);
  if (hand && hand->stackController) ++hand->stackController->maxLimit;
}

Employees* EmployeeHandler::recordFor(EmployeeType type, Room_name room) {
  for (Employees& emp : employeeData.employees)
    if (emp.empType == type && emp.targetedRoom == room) return &emp;
  return nullptr;
}

Employees* EmployeeHandler::cashierRecord() {
  for (Employees& emp : employeeData.employees)
    if (emp.empType == EmployeeType::Chashier) return &emp;
  return nullptr;
}

void EmployeeHandler::describe(engine::TypeDescriber<EmployeeHandler>& d) {
  d.field("cashier", &EmployeeHandler::cashier)
      .field("worker", &EmployeeHandler::worker)
      .field("employeeData", &EmployeeHandler::employeeData)
      .field("workers", &EmployeeHandler::workers)
      .routine("GenerateWithDelay", &EmployeeHandler::GenerateWithDelay)
      .method("InitEmployeeHandler", &EmployeeHandler::InitEmployeeHandler)
      .method("GenerateWorker", static_cast<void (EmployeeHandler::*)()>(&EmployeeHandler::GenerateWorker))
      .method("GenerateCashier", static_cast<void (EmployeeHandler::*)()>(&EmployeeHandler::GenerateCashier));
}

WOOLWOOD_COMPONENT(EmployeeHandler)

}  // namespace Generic
