/*
 * Copies the state of the running scene into plain numbers, boxes and lists, one reader per area
 * of the game. The read call refreshes the index, clears the old snapshot and runs the readers in
 * a fixed order: the staff reader needs to know whether the interface reader found the hire panel
 * open, and the progress reader sums the hire rows the staff reader built. Objects that are absent
 * leave the header's default values standing. The lookups at the end search the finished snapshot
 * and never touch the scene.
 */
#include "game/autoplay/SiteView.h"

#include "game/autoplay/SiteIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/view/WorldLabel.h"
#include "game/Generic/Playerprefs_wrapper.h"
#include "game/customers/CustomerLogic.h"
#include "game/customers/Customer_Controller.h"
#include "game/guidance/TutorialController.h"
#include "game/guidance/TutorialObject.h"
#include "game/guidance/UI_trigger.h"
#include "game/harvest/SheepAreaController.h"
#include "game/harvest/SheepFeedInputTrigger.h"
#include "game/harvest/TreeAreaController.h"
#include "game/machines/MachineController.h"
#include "game/machines/MachineTrigger.h"
#include "game/player/Dustbin.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/player/PickUpObject.h"
#include "game/player/StackController.h"
#include "game/rooms/ShopUnlockController.h"
#include "game/rooms/StoreSectionArea.h"
#include "game/rooms/UnlockCanvasScript.h"
#include "game/sales/CashCounterController.h"
#include "game/sales/CurrencyController.h"
#include "game/sales/CustomerQueuHandler.h"
#include "game/staff/EmployeeHandler.h"
#include "game/staff/HireWorkerPanel.h"
#include "game/startup/GameData.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {

// Null counts as not showing, so callers can pass optional references straight in.
bool live(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// Looks at each slot's own active flag, not its parents'. Empty references are left out here and
// in countHidden, so the two counts add up to the filled slots, which can be fewer than the list's
// size.
int countShown(const std::vector<engine::Ref<engine::GameObject>>& slots) {
  return static_cast<int>(
      std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s && s->activeSelf(); }));
}

int countHidden(const std::vector<engine::Ref<engine::GameObject>>& slots) {
  return static_cast<int>(
      std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s && !s->activeSelf(); }));
}

engine::Vec2 centreOf(const engine::UiRect& rect) { return rect.screenRect().center(); }

// The room's saved flag as it stands; reading it through the record would also store the default on
// a fresh save, and the autoplayer only looks.
bool roomOpen(const RoomData& room) {
  // The stored flag is true while the room is locked, hence the negation. The default follows the
  // same sense: a room with defaultUnlockStat true and nothing saved reads as closed.
  return !Playerprefs_wrapper::GetBool(enumName(room.roomName), room.defaultUnlockStat);
}

}  // namespace

// Measures from the point to the nearest edge of the box on the ground, ignoring height; half.y is
// the extent along Z. With the centre at 0, halves of 0.5 and a radius of 0.4, a point at x 0.8 is
// 0.3 outside, and 0.09 < 0.16, so it touches. At x 1.0 the gap is 0.5 and it does not. Inside the
// box both gaps are 0.
bool Spot::reaches(engine::Vec3 point, float radius) const {
  const float dx = std::max(0.0f, std::abs(point.x - centre.x) - half.x);
  const float dz = std::max(0.0f, std::abs(point.z - centre.z) - half.y);
  return dx * dx + dz * dz < radius * radius;
}

// The collider's offset and size are scaled but not rotated, so the result is a box along the
// world axes. A size of 2 at scale 1.5 gives a half of 1.5. An object without a box collider keeps
// the default half of 0.5, a one-unit square around its position.
Spot Spot::of(const engine::GameObject& object) {
  const engine::Transform& t = object.transform();
  Spot spot;
  spot.centre = t.position();
  spot.centre.y = 0;
  if (const auto* box = object.getComponent<engine::BoxCollider>()) {
    const engine::Vec3 scale = t.lossyScale();
    spot.centre += engine::Vec3(box->center.x * scale.x, 0, box->center.z * scale.z);
    spot.half = {box->size.x * scale.x * 0.5f, box->size.z * scale.z * 0.5f};
  }
  return spot;
}

bool SiteView::read(engine::World& world, SiteIndex& index) {
  // On failure the previous snapshot is left as it was, so a caller must heed the result before
  // using any field. On success everything is reset first, because the readers append to lists and
  // increment counters that would otherwise grow with each read.
  if (!index.refresh(world)) return false;
  GameManager& manager = *index.manager;
  *this = SiteView();
  readPlayer(manager);
  readInterface(world, index);
  readStaff(index);
  readShop(index);
  readMachines(index);
  readHarvest(index);
  readCounter(manager);
  readProgress(manager);
  return true;
}

void SiteView::readPlayer(GameManager& manager) {
  MainCharacterCotroller& player = *manager.player_main;
  playerAt = player.transform().position();
  playerFree = player.playerMovement;
  // Without a stack controller the capacity stays 0 and nothing is carried, which reads as a
  // player with no room for goods.
  if (StackController* stack = player.stackController.get()) {
    carried = stack->itemType_list;
    capacity = stack->maxLimit;
  }
  // Read from the save as the wallet and the pads read it, without touching their mirrors.
  wallet = Playerprefs_wrapper::GetIdleCurrency(CurrencyController::kMoneyKey, IdleCurrency()).RealValue();
}

void SiteView::readInterface(engine::World& world, const SiteIndex& index) {
  GameManager& manager = *index.manager;
  if (const engine::Input* input = world.system<engine::Input>()) screenSize = input->screenSize();
  tapToContinue = live(manager.tapToContinue_Panel.get());
  if (engine::GameObject* stick = manager.joystick.get(); live(stick)) {
    if (const auto* area = stick->getComponent<engine::UiRect>()) {
      const engine::Rect rect = area->screenRect();
      stickShown = true;
      // The point lies 35 percent of the way up from the bottom edge: an area from y 0 to 400
      // gives 140.
      stickCentre = {rect.center().x, rect.min.y + (rect.max.y - rect.min.y) * 0.35f};
    }
  }
  if (TutorialController* tutorial = manager.TutorialController.get();
      tutorial && tutorial->isTutorialActive) {
    const int step = tutorial->CurrentTutorialIndex();
    // The index is checked against both ends of the list before use. An index out of range, an
    // empty entry or a hidden marker leaves tutorialStep without a value.
    if (step >= 0 && static_cast<std::size_t>(step) < tutorial->tutorialPosList.size())
      if (TutorialObject* marker = tutorial->tutorialPosList[static_cast<std::size_t>(step)].get();
          marker && live(&marker->gameObject()))
        tutorialStep = Spot::of(marker->gameObject());
  }
  if (UI_trigger* desk = index.hireDesk.get()) hireDesk = Spot::of(desk->gameObject());
  HireWorkerPanel* panel = index.hirePanel.get();
  hirePanelOpen = panel && live(&panel->gameObject());
  // The button's position is filled in only while the panel is open; otherwise it stays at 0, 0
  // and must not be tapped.
  if (hirePanelOpen && panel->closeBtn)
    if (const auto* rect = panel->closeBtn->gameObject().getComponent<engine::UiRect>())
      hireCloseButton = centreOf(*rect);
}

void SiteView::readStaff(const SiteIndex& index) {
  GameManager& manager = *index.manager;
  EmployeeHandler* staff = manager.employeeHandler.get();
  if (!staff) return;
  // A closed panel is treated as absent, so the rows still carry prices and counts but no button
  // is ready.
  HireWorkerPanel* panel = hirePanelOpen ? index.hirePanel.get() : nullptr;
  std::vector<Employees>& records = staff->employeeData.employees;
  for (std::size_t i = 0; i < records.size(); ++i) {
    Employees& record = records[i];
    HireRowView row;
    row.row = static_cast<int>(i);
    row.name = record.sectionName;
    row.type = record.empType;
    row.room = record.targetedRoom;
    row.bought = record.CurrentSpawnCount();
    row.limit = record.maxSpawnCount;
    // Each purchase raises the price by one base cost: at a cost of 100 with two bought, the next
    // is 300. It is computed even for a row at its limit, so compare bought with limit before
    // relying on it.
    row.price = record.cost.RealValue() * (row.bought + 1);
    // A row whose target room matches no record keeps roomOpen false.
    for (RoomData& room : manager.data_holder->RoomDatas)
      if (room.roomName == record.targetedRoom) row.roomOpen = roomOpen(room);
    // Panel rows and employee records are paired by position, so the two lists must keep the same
    // order. Records beyond the panel's last row get no button.
    if (panel && i < panel->hireUIData.size())
      if (engine::UiButton* button = panel->hireUIData[i].HireButton.get()) {
        if (const auto* rect = button->gameObject().getComponent<engine::UiRect>())
          row.button = centreOf(*rect);
        row.buttonReady = live(&button->gameObject()) && button->interactable();
      }
    hireRows.push_back(row);
  }
}

void SiteView::readShop(const SiteIndex& index) {
  GameManager& manager = *index.manager;
  for (const engine::Ref<UnlockCanvasScript>& ref : index.pads) {
    UnlockCanvasScript* pad = ref.get();
    if (!pad || !live(&pad->gameObject())) continue;
    PadView view;
    view.spot = Spot::of(pad->gameObject());
    view.price = IdleCurrency::GetIdleCurrency(pad->PriceKey()).RealValue();
    // The label shown on the pad is preferred; the key name stands in when there is no label.
    view.name = pad->areaNameText ? pad->areaNameText->text : pad->keyName;
    // A raw pointer into the scene, not a handle: it does not notice when the pad is destroyed, so
    // it should not outlive this snapshot.
    view.pad = pad;
    pads.push_back(view);
  }
  // Gathered once, since the customer count, the sad leavers and the demand per shelf all draw on
  // the same list. Only live direct children of the spawner are taken.
  std::vector<const Customer_Controller*> shoppers;
  if (CustomerLogic* spawner = manager.customer_Logic.get())
    for (const engine::Transform* child : spawner->transform().children())
      if (const auto* shopper = child->gameObject().getComponent<Customer_Controller>();
          shopper && live(&shopper->gameObject()))
        shoppers.push_back(shopper);
  customers = static_cast<int>(shoppers.size());
  // The exit status alone does not tell how a visit ended; the sad emoji showing is what marks a
  // customer as lost.
  for (const Customer_Controller* shopper : shoppers)
    if (shopper->currentStatus == CustomerStatus::Exit && live(shopper->SadEmoji.get()))
      leavingSad.push_back(shopper);
  for (engine::Ref<StoreSectionArea>& section : manager.data_holder->storeSectionAreas) {
    // Hidden sections are skipped, so shelfFor returns null for a kind whose shelf is not out yet.
    if (!section || !live(&section->gameObject())) continue;
    ShelfView shelf;
    shelf.spot = Spot::of(section->gameObject());
    shelf.kind = section->itemType;
    shelf.freeSlots = section->GetNonActiveRawObjectCount();
    // Of four shoppers after this kind, one leaving and one in another animation state, two count
    // as wanting it.
    for (const Customer_Controller* shopper : shoppers)
      if (shopper->itemToBuy == shelf.kind && shopper->anim_currentState == Player_stat::normal &&
          shopper->currentStatus != CustomerStatus::Exit)
        ++shelf.wanted;
    shelves.push_back(shelf);
  }
  if (Dustbin* dustbin = index.dustbin.get()) bin = Spot::of(dustbin->gameObject());
}

void SiteView::readMachines(const SiteIndex& index) {
  const ShopUnlockController* shops = index.manager->shopUnlockController.get();
  // Shared by both machine layouts below. An output is unsellable only if its point asks for the
  // shop check, the shop controller exists and that shop is locked. A missing point gives an
  // output that is not shown but still lists its goods.
  auto outputOf = [&](const MachineTrigger* point, const std::vector<engine::Ref<engine::GameObject>>& slots,
                      const std::vector<Holding_item>& kinds) {
    OutputView out;
    if (point) {
      out.spot = Spot::of(point->gameObject());
      out.shown = live(&point->gameObject());
      out.sellable =
          !point->isCheckShopUnlock || !shops || !shops->GetCurrentLockStat(point->shopUnlockIndex);
    }
    // The first kind stands for the whole output, and all goods showing are counted under it.
    out.kind = kinds.empty() ? Holding_item::none : kinds.front();
    out.goods = countShown(slots);
    return out;
  };
  for (const engine::Ref<MachineController>& ref : index.machines) {
    MachineController* machine = ref.get();
    if (!machine || !live(&machine->gameObject())) continue;
    MachineView view;
    view.name = machine->gameObject().name();
    if (MachineTrigger* input = machine->input_trigger.get()) {
      view.input = Spot::of(input->gameObject());
      view.raw = input->item;
    }
    // Raw goods are shown and hidden in fixed slots, so hidden slots are the free ones: six filled
    // slots with two showing give 2 waiting and 4 free.
    view.freeInputs = countHidden(machine->inputRaw_itemes);
    view.rawWaiting = countShown(machine->inputRaw_itemes);
    // A machine with a single output gets exactly one entry even when its trigger is missing; one
    // with groups gets an entry per group, in the groups' order, and none if there are no groups.
    if (machine->isMoreThenOne) {
      for (const PickUpObejctDataClass& group : machine->machinePickUpObjects)
        view.outputs.push_back(outputOf(group.output_trigger.get(), group.pickupItems, group.holding_Items));
    } else {
      view.outputs.push_back(
          outputOf(machine->output_trigger.get(), machine->pickupItems, machine->holding_Items));
    }
    machines.push_back(view);
  }
}

void SiteView::readHarvest(const SiteIndex& index) {
  for (const engine::Ref<PickUpObject>& ref : index.pickUps) {
    PickUpObject* point = ref.get();
    if (!point || !live(&point->gameObject())) continue;
    HeapView heap;
    heap.spot = Spot::of(point->gameObject());
    for (const HoldingItemDetails& item : point->pickup_item_list)
      if (live(item.itemObject.get())) heap.items.push_back(item.itemType);
    // Heaps picked bare are dropped, so each heap in the list has at least one item.
    if (!heap.items.empty()) heaps.push_back(heap);
  }
  // Both the area's trigger object and the object it reports as its active part must be showing.
  // The area is passed twice because the first comes as the shared interface and the second
  // supplies the box.
  auto addIfOpen = [this](ISubRoomArea& area, const engine::GameObject& object) {
    if (live(&object) && live(area.getAreaActive())) harvestAreas.push_back(Spot::of(object));
  };
  for (const engine::Ref<TreeAreaController>& area : index.treeAreas)
    if (area) addIfOpen(*area, area->gameObject());
  for (const engine::Ref<SheepAreaController>& area : index.sheepAreas)
    if (area) addIfOpen(*area, area->gameObject());
  // A trough's object showing is taken as the sign that it wants feed.
  for (const engine::Ref<SheepFeedInputTrigger>& trough : index.troughs)
    if (trough && live(&trough->gameObject())) hungryTroughs.push_back(Spot::of(trough->gameObject()));
}

void SiteView::readCounter(GameManager& manager) {
  CashCounterController* counter = manager.cashCounter.get();
  if (!counter) return;
  if (counter->queueHandler) servingZone = Spot::of(counter->queueHandler->gameObject());
  // The table's box is a fixed 0.6 by 0.6 square around the cash position rather than a collider.
  // The reach comes from the counter's own constant, so it follows any change to the pick-up
  // distance there.
  if (counter->cash_Pos) {
    cashTable.centre = counter->cash_Pos->position();
    cashTable.centre.y = 0;
    cashTable.half = {0.3f, 0.3f};
    cashReach = CashCounterController::kPickUpDistance;
  }
  queue = static_cast<int>(counter->customerList.size());
  counterStaffed = counter->cashierEnabled;
  serving = counter->isCustomerAnim_ongoing;
  uncollected = counter->cashAvailable.RealValue();
  // The customer being served is the one at the head of the list, and so is also part of the queue
  // count. With no serving under way the kind stays none.
  if (serving && !counter->customerList.empty())
    if (const Customer_Controller* front = counter->customerList.front().get())
      servingKind = front->itemToBuy;
}

// Counts from zero on each read and relies on readStaff having filled hireRows; run earlier, it
// would report no staff at all.
void SiteView::readProgress(GameManager& manager) {
  for (RoomData& room : manager.data_holder->RoomDatas) {
    ++progress.roomsTotal;
    const bool open = roomOpen(room);
    if (open) ++progress.rooms;
    for (SubRoomData& sub : room.subRoomData) {
      ++progress.subRoomsTotal;
      // A locked room's sub-rooms get their keys only once it is bought.
      if (open && !sub._subRoomName.empty() && !sub.CurrentUnlockStat()) ++progress.subRooms;
    }
  }
  // Without the controller both shelf counts stay 0, which complete() accepts as equal.
  if (ShopUnlockController* shops = manager.shopUnlockController.get())
    for (const ShopUnlockData& entry : shops->shopData) {
      ++progress.shelvesTotal;
      if (!entry.CurrentLockStat()) ++progress.shelves;
    }
  // Purchases are capped at the row's limit: 5 bought of 4 count as 4. This keeps staff from
  // exceeding staffTotal, which complete() compares for equality.
  for (const HireRowView& row : hireRows) {
    progress.staffTotal += row.limit;
    progress.staff += std::min(row.bought, row.limit);
  }
}

// Returns the first match, as a pointer into this view's own list, so it is invalid after the next
// read.
const ShelfView* SiteView::shelfFor(Holding_item kind) const {
  for (const ShelfView& shelf : shelves)
    if (shelf.kind == kind) return &shelf;
  return nullptr;
}

// A machine without an input trigger has raw set to none, so asking for none can return such a
// machine; pass a real kind. The pointer lasts as long as those from shelfFor.
const MachineView* SiteView::machineTaking(Holding_item raw) const {
  for (const MachineView& machine : machines)
    if (machine.raw == raw) return &machine;
  return nullptr;
}

// Each carried item has its own entry, so duplicates add up: two of a kind among five carried give
// 2.
int SiteView::carriedCount(Holding_item kind) const {
  return static_cast<int>(std::count(carried.begin(), carried.end(), kind));
}

}  // namespace Generic
