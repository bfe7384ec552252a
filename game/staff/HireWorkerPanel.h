#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiButton.h"
#include "game/staff/EmployeeHandler.h"
#include "game/staff/HireElementClass.h"

namespace Generic {

// The hire panel: one row per staff record, in the records' order, each showing the next
// purchase's price ("HIRE", then "UPGRADE"), the locked face while the record's room is closed, or
// the maxed look once the record's limit is reached. A purchase places or upgrades the staff, then
// takes the price drawn on the row, then redraws every row. Opening the panel redraws too.
class HireWorkerPanel : public engine::Behaviour {
 public:
  static constexpr float kPressSeconds = 0.2f;

  engine::Ref<engine::UiButton> closeBtn;
  std::vector<HireElementClass> hireUIData;
  engine::Ref<EmployeeHandler> employeeData;  // the game manager's, looked up when the panel opens
  std::vector<engine::Color> text_colors;     // designer value; nothing reads it

  // Wires the close button, finds the staff generator and draws the rows.
  void AssignProperties();
  void UpdateHireUI();
  // Presses the close button, then hides the panel.
  void OnCloseButtonClicked();

  static void describe(engine::TypeDescriber<HireWorkerPanel>& d);

 protected:
  void onEnable() override;

 private:
  void drawRow(std::size_t index, Employees& emp);
  // The purchase of the row's record, once the press has played.
  void hire(std::size_t index);
};

}  // namespace Generic
