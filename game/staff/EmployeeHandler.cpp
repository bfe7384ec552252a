#include "game/staff/EmployeeHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Generic {

engine::Routine EmployeeHandler::GenerateWithDelay() {
  // The counts as saved when the game started: purchases made while the restore runs carry
  // themselves out and must not be replayed a second time.
  std::vector<int> saved;
  for (const Employees& emp : employeeData.employees) saved.push_back(emp.CurrentSpawnCount());
  for (std::size_t r = 0; r < saved.size(); ++r) {
    for (int step = 0; step < saved[r]; ++step) {
      Employees& emp = employeeData.employees[r];
      if (emp.empType == EmployeeType::Chashier)
        GenerateCashier(emp);
      else if (step == 0)
        GenerateWorker(emp);
      else
        RaiseCapacity(emp.targetedRoom);
      co_await engine::WaitForSeconds{kRestoreStepSeconds};
    }
  }
}

void EmployeeHandler::InitEmployeeHandler() { startRoutine(GenerateWithDelay()); }

void EmployeeHandler::GenerateWorker(Room_name targetedRoom) {
  Employees* emp = recordFor(EmployeeType::Worker, targetedRoom);
  if (!emp) return;
  const int count = emp->CurrentSpawnCount();
  if (count <= 0) {
    if (count >= emp->maxSpawnCount) return;
    GenerateWorker(*emp);
  } else {
    RaiseCapacity(emp->targetedRoom);
  }
  emp->CurrentSpawnCount(count + 1);
}

void EmployeeHandler::GenerateCashier() {
  Employees* emp = cashierRecord();
  if (!emp) return;
  const int count = emp->CurrentSpawnCount();
  if (count >= emp->maxSpawnCount) return;
  GenerateCashier(*emp);
  emp->CurrentSpawnCount(count + 1);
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
  // Raises bought before the restore brought this worker back.
  const auto waiting = std::count(pendingRaises_.begin(), pendingRaises_.end(), emp.targetedRoom);
  std::erase(pendingRaises_, emp.targetedRoom);
  if (placed->stackController) placed->stackController->maxLimit += static_cast<int>(waiting);
  emp.onSpawnEvent.invoke();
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
  emp.onSpawnEvent.invoke();
  return copy.getComponent<Cashier>();
}

Worker* EmployeeHandler::WorkerOf(Room_name room) const {
  for (const engine::Ref<Worker>& placed : workers)
    if (placed && placed->roomType == room) return placed.get();
  return nullptr;
}

void EmployeeHandler::RaiseCapacity(Room_name room) {
  Worker* hand = WorkerOf(room);
  if (!hand) {
    pendingRaises_.push_back(room);
    return;
  }
  if (hand->stackController) ++hand->stackController->maxLimit;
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
