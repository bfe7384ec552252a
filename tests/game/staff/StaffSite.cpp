/*
 * Builds the world that the staff tests run in: rooms, templates, spawn points and three staff
 * records, all wired to the game manager by the constructor. The hire panel is left out until
 * openPanel is first called, and row and tapHire work only after that. A test usually sets the
 * wallet or saved counts, opens the panel, taps a row and then reads the handler's workers or the
 * cashiers found under it. Record, panel row and spawn counter share one index, so their order
 * must stay the same.
 */
#include "tests/game/staff/StaffSite.h"

#include <string>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "game/player/StackController.h"

namespace Generic::test {

namespace {

engine::Transform& point(engine::World& world, const char* name, engine::Vec3 at) {
  engine::GameObject& object = world.createObject(name);
  object.transform().setPosition(at);
  return object.transform();
}

// The two sprite names come from the section name: "Tree Worker" gives "Tree Worker_on" and "Tree
// Worker_off". The spawn and destination points are left for the caller to set.
Employees makeRecord(const char* name, EmployeeType type, Room_name room, int cost, int max) {
  Employees emp;
  emp.sectionName = name;
  emp.faceImage_enable = std::string(name) + "_on";
  emp.faceImage_disable = std::string(name) + "_off";
  emp.cost = IdleCurrency(cost);
  emp.empType = type;
  emp.targetedRoom = room;
  emp.maxSpawnCount = max;
  return emp;
}

template <class C>
C* add(engine::World& world, const char* name, engine::GameObject& parent) {
  return world.createObject(name, &parent.transform()).addComponent<C>();
}

}  // namespace

StaffSite::StaffSite() {
  engine::World& world = site.world;
  world.createObject("Floor").addComponent<engine::NavSurface>()->size = {40, 40};

  engine::GameObject& dataObject = world.createObject("Data");
  data = dataObject.addComponent<GameData>();
  RoomData tree;
  tree.roomName = Room_name::treeArea;
  // Go by the value and not the name: false belongs to the open room and true, below, to the
  // locked one.
  tree.defaultUnlockStat = false;
  treeRoom = world.createObject("TreeRoom").addComponent<RoomManger>();
  tree.room = treeRoom;
  RoomData sheep;
  sheep.roomName = Room_name::sheepArea;
  sheep.defaultUnlockStat = true;
  // The list takes copies, so the tree's room pointer has to be set before this line.
  data->RoomDatas = {tree, sheep};
  site.manager->data_holder = data;

  engine::GameObject& workerTemplate = world.createTemplate("WorkerTemplate");
  workerTemplate.setTag("Worker");
  workerTemplate.addComponent<engine::NavAgent>();
  // The starting capacity that later purchases add to, one at a time.
  workerTemplate.addComponent<StackController>()->maxLimit = kBaseCapacity;
  Worker& templateWorker = *workerTemplate.addComponent<Worker>();
  axe = &world.createObject("Axe", &workerTemplate.transform());
  templateWorker.workerCurrentState.holdingItemDetails = {{Holding_item::weapon_Axe, axe}};
  engine::GameObject& cashierTemplate = world.createTemplate("CashierTemplate");
  Cashier& templateCashier = *cashierTemplate.addComponent<Cashier>();

  engine::GameObject& staff = world.createObject("Staff");
  handler = staff.addComponent<EmployeeHandler>();
  handler->worker = &templateWorker;
  handler->cashier = &templateCashier;
  // The panel finds the handler through the manager, so this link must exist before a panel opens.
  site.manager->employeeHandler = handler;

  engine::Transform& treeSpawn = point(world, "TreeSpawn", kWorkerSpawn);
  rest = &point(world, "TreeRest", kTreeRest);
  cashierSpawn = &point(world, "CashierSpawn", kCashierSpawn);
  cashierSpawn->setEulerAngles({0, 90, 0});
  engine::Transform& sheepSpawn = point(world, "SheepSpawn", {-3, 0, 1});

  Employees treeWorker = makeRecord("Tree Worker", EmployeeType::Worker, Room_name::treeArea, 100, 3);
  treeWorker.spawnPosition = &treeSpawn;
  treeWorker.destinationPosition = rest;
  Employees cashier = makeRecord("Cashier", EmployeeType::Chashier, Room_name::treeArea, 50, 3);
  cashier.spawnPosition = cashierSpawn;
  Employees sheepWorker = makeRecord("Sheep Worker", EmployeeType::Worker, Room_name::sheepArea, 300, 2);
  sheepWorker.spawnPosition = &sheepSpawn;
  sheepWorker.destinationPosition = &sheepSpawn;
  // The order must match kTreeWorker, kCashier and kSheepWorker, which index this list.
  handler->employeeData.employees = {treeWorker, cashier, sheepWorker};
  spawnEvents.assign(3, 0);
  // Listeners go on the records inside the handler, not on the local copies above. They capture
  // this fixture and index spawnEvents, which is why it is sized first and why the fixture must
  // stay where it is in memory.
  for (int i = 0; i < 3; ++i) record(i).onSpawnEvent.addListener([this, i] { ++spawnEvents[i]; });
}

HireWorkerPanel& StaffSite::openPanel() {
  // Later calls reuse the panel and its rows, so references a test already holds stay good.
  if (panel) {
    panelObject->setActive(true);
    return *panel;
  }
  engine::World& world = site.world;
  panelObject = &world.createObject("HirePanel");
  // Kept off while it is built, so that the panel is first enabled with its close button and all
  // three rows in place.
  panelObject->setActive(false);
  panel = panelObject->addComponent<HireWorkerPanel>();
  panel->closeBtn = add<engine::UiButton>(world, "Close", *panelObject);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& rowObject = world.createObject("Row" + std::to_string(i), &panelObject->transform());
    engine::GameObject& enable = world.createObject("Enable", &rowObject.transform());
    engine::GameObject& disable = world.createObject("Disable", &rowObject.transform());
    HireElementClass row;
    row.BG_Image = rowObject.addComponent<engine::UiImage>();
    // Two different entries in each list, so that a test can tell the normal look from the maxed
    // one.
    row.bg_colour = {{1, 1, 1, 1}, {1, 0.3f, 0.3f, 1}};
    row.text_colour = {{0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}};
    row.enable = &enable;
    row.disable = &disable;
    row.faceImage = add<engine::UiImage>(world, "Face", enable);
    row.name = add<engine::UiText>(world, "Name", enable);
    row.counter = add<engine::UiText>(world, "Counter", enable);
    row.cost = add<engine::UiText>(world, "Cost", enable);
    engine::GameObject& button = world.createObject("Hire", &enable.transform());
    row.HireButton = button.addComponent<engine::UiButton>();
    // On the button's own object, where the tests look for it.
    button.addComponent<ButtonInteractibleCheck>();
    row.hireText = add<engine::UiText>(world, "HireText", button);
    // Beside the button and not under it, so that it can show while the button is hidden.
    row.MaxedObject = &world.createObject("Maxed", &enable.transform());
    row.faceImage_disable = add<engine::UiImage>(world, "Face", disable);
    row.name_disable = add<engine::UiText>(world, "Name", disable);
    row.counter_disable = add<engine::UiText>(world, "Counter", disable);
    row.cost_disable = add<engine::UiText>(world, "Cost", disable);
    row.hireText_disable = add<engine::UiText>(world, "HireText", disable);
    panel->hireUIData.push_back(row);
  }
  panelObject->setActive(true);
  return *panel;
}

void StaffSite::tapHire(int index) {
  row(index).HireButton->onPointerClick({});
  // A purchase happens only once the press has played, so without this wait nothing would be
  // bought yet.
  site.stepSeconds(kPressSeconds);
}

std::vector<Cashier*> StaffSite::cashiers() {
  std::vector<Cashier*> found;
  // Looks at direct children of the handler only; a cashier placed deeper or elsewhere would not
  // be counted.
  for (engine::Transform* child : handler->transform().children())
    if (Cashier* cashier = child->gameObject().getComponent<Cashier>()) found.push_back(cashier);
  return found;
}

}  // namespace Generic::test
