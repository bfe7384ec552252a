/*
 * Draws the hire panel's rows from the staff records and carries out the purchases made on them.
 * Enabling the panel wires the close button, takes the staff handler from the game manager and
 * draws the rows. Pressing a row's button plays a short effect and then buys: the wallet pays
 * first, the handler carries the purchase out, and the rows are drawn again. Each row keeps the
 * price and record index from its last drawing, and the next purchase relies on them.
 */
#include "game/staff/HireWorkerPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/interface/EffectsUtil.h"
#include "game/sales/CurrencyController.h"
#include "game/staff/ButtonInteractibleCheck.h"
#include "game/startup/GameManager.h"

namespace Generic {

namespace {

// An unassigned label is skipped, so a row that lacks one still shows the rest.
void setText(const engine::Ref<engine::UiText>& label, std::string text) {
  if (label) label->setText(std::move(text));
}

// What a row says the staff member is: the kind's member name is a saved key ("Chashier"), not a
// word a player should read.
std::string kindToDisplay(EmployeeType kind) { return kind == EmployeeType::Chashier ? "Cashier" : "Worker"; }

// What the next purchase of a row gives once the first one is made.
std::string upgradeToDisplay(EmployeeType kind) {
  return kind == EmployeeType::Chashier ? "One more cashier" : "Carrying capacity +1";
}

}  // namespace

void HireWorkerPanel::onEnable() {
  AssignProperties();
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlaySFX(AudioData::EAudio::SFX_ButtonClick, engine::HapticKind::Selection);
}

void HireWorkerPanel::AssignProperties() {
  if (closeBtn) {
    // The panel can be enabled many times, and this keeps a single listener on the button;
    // otherwise each opening would add one more close action to a press.
    closeBtn->onClick.removeAllListeners();
    engine::Ref<HireWorkerPanel> self(this);
    closeBtn->onClick.addListener([self] {
      if (self) self->OnCloseButtonClicked();
    });
  }
  // Without a game manager, a handler found earlier is kept; UpdateHireUI logs an error when there
  // is none.
  if (GameManager* manager = GameManager::Instance()) employeeData = manager->employeeHandler;
  UpdateHireUI();
}

void HireWorkerPanel::UpdateHireUI() {
  if (!employeeData) {
    engine::Log::error("HireWorkerPanel on '" + gameObject().name() +
                       "': the game manager has no employeeHandler");
    return;
  }
  std::vector<Employees>& employees = employeeData->employeeData.employees;
  // Rows and records pair up by position and the shorter list sets the limit: with 5 rows and 3
  // records, rows 3 and 4 are left untouched.
  for (std::size_t i = 0; i < hireUIData.size() && i < employees.size(); ++i) drawRow(i, employees[i]);
}

// Settles on one of three looks: locked, maxed or for sale. Only the for-sale path stores a price
// and wires the button, so the two early returns must stay ahead of that part.
void HireWorkerPanel::drawRow(std::size_t index, Employees& emp) {
  HireElementClass& row = hireUIData[index];
  const std::string kind = kindToDisplay(emp.empType);
  if (row.faceImage) row.faceImage->sprite = emp.faceImage_enable;
  setText(row.name, emp.sectionName);
  setText(row.counter, kind);
  const int count = emp.CurrentSpawnCount();
  // The price rises by one base cost per purchase made: with a cost of 100 the first purchase is
  // 100, and after two purchases the next is 100 + 100 * 2 = 300.
  IdleCurrency price = emp.cost + emp.cost * count;
  const char* action = count > 0 ? "UPGRADE" : "HIRE";
  setText(row.hireText, action);
  setText(row.hireText_disable, action);
  // Replaces the role written above with what the next purchase gives.
  if (count > 0) setText(row.counter, upgradeToDisplay(emp.empType));

  GameManager* manager = GameManager::Instance();
  // A true flag means the room is still locked, and a missing game manager is treated the same
  // way.
  if (!manager || manager->GetUnlockStatOfRoom(emp.targetedRoom)) {
    row.DisbleUIActive();
    if (row.faceImage_disable) row.faceImage_disable->sprite = emp.faceImage_disable;
    setText(row.name_disable, emp.sectionName);
    setText(row.counter_disable, kind);
    setText(row.cost_disable, price.ToShortString("#.##"));
    return;
  }
  row.EnableUIActive();
  engine::Log::info("---------- " + std::to_string(count) + " ----  " + std::to_string(emp.maxSpawnCount));
  if (count >= emp.maxSpawnCount) {
    row.UpdateUIForMaxed();
    return;
  }
  row.UpdateUIForHireButton();
  // hire charges this stored value and does not work the price out again, so the wallet pays what
  // the label shows.
  row.SetCost(price);
  setText(row.cost, price.ToShortString("#.##"));
  if (!row.HireButton) return;
  if (auto* affordable = row.HireButton->gameObject().getComponent<ButtonInteractibleCheck>())
    affordable->currency = price;
  // Every purchase redraws the rows and comes through here again; without the removal, one press
  // would start several purchases.
  row.HireButton->onClick.removeAllListeners();
  row.SetIndex(static_cast<int>(index));
  engine::Ref<HireWorkerPanel> self(this);
  engine::Ref<engine::UiButton> button = row.HireButton;
  // The purchase starts only after the press effect of kPressSeconds, so the inner callback tests
  // the panel handle a second time.
  button->onClick.addListener([self, button, index] {
    if (!self || !button) return;
    EffectsUtil::ButtonClickEffect(
        button->gameObject(),
        [self, index] {
          if (self) self->hire(index);
        },
        kPressSeconds);
  });
}

// Checks the index, the handler and the record again, since the press effect lies between the
// click and this call. The record is reached through the row's elementIndex, which drawRow set.
void HireWorkerPanel::hire(std::size_t index) {
  if (AudioManager* audio = AudioManager::Instance()) audio->OnButton_Play();
  if (index >= hireUIData.size() || !employeeData) return;
  const HireElementClass& row = hireUIData[index];
  engine::Log::info(std::to_string(index) + "  " + std::to_string(row.elementIndex));
  std::vector<Employees>& employees = employeeData->employeeData.employees;
  if (row.elementIndex < 0 || row.elementIndex >= static_cast<int>(employees.size())) {
    engine::Log::error("HireWorkerPanel: row " + std::to_string(index) + " names no staff record (" +
                       std::to_string(row.elementIndex) + ")");
    return;
  }
  // Paid first: the price drawn on the row leaves the wallet in the same saved change that counts
  // the purchase, and only a paid purchase is carried out. A wallet drained since the row was
  // drawn (during the press) pays nothing, hires nobody and hears that money is short.
  Employees* record = employeeData->PurchasableRecord(employees[static_cast<std::size_t>(row.elementIndex)]);
  CurrencyController* wallet = CurrencyController::Instance();
  if (record && wallet) {
    // The count is read before paying. With 1 purchase made, the wallet saves 2 under the record's
    // count key, while CarryOutPurchase receives the old count, 1.
    const int count = record->CurrentSpawnCount();
    if (wallet->SubtractMoney(row.cost_val, {{record->CountKey(), count + 1}}))
      employeeData->CarryOutPurchase(*record, count);
  }
  // Runs after a refused purchase too, so the rows show the current counts and prices either way.
  UpdateHireUI();
}

void HireWorkerPanel::OnCloseButtonClicked() {
  if (!closeBtn) return;
  engine::Ref<HireWorkerPanel> self(this);
  EffectsUtil::ButtonClickEffect(
      closeBtn->gameObject(),
      [self] {
        if (!self) return;
        if (AudioManager* audio = AudioManager::Instance()) audio->OnButton_Play();
        // Hidden only once the effect has finished; the next enabling goes through onEnable and
        // redraws the rows.
        self->gameObject().setActive(false);
      },
      kPressSeconds);
}

void HireWorkerPanel::describe(engine::TypeDescriber<HireWorkerPanel>& d) {
  d.field("closeBtn", &HireWorkerPanel::closeBtn)
      .field("hireUIData", &HireWorkerPanel::hireUIData)
      .field("employeeData", &HireWorkerPanel::employeeData)
      .field("text_colors", &HireWorkerPanel::text_colors)
      .method("AssignProperties", &HireWorkerPanel::AssignProperties)
      .method("UpdateHireUI", &HireWorkerPanel::UpdateHireUI)
      .method("OnCloseButtonClicked", &HireWorkerPanel::OnCloseButtonClicked);
}

WOOLWOOD_COMPONENT(HireWorkerPanel)

}  // namespace Generic
