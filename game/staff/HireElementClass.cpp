/*
 * Switches the parts of one hire row between its states by activating objects and recolouring. Two
 * choices are independent: EnableUIActive() and DisbleUIActive() swap the row's two halves, while
 * UpdateUIForHireButton() and UpdateUIForMaxed() swap the button for the maxed sign and repaint.
 * References left unset are skipped, so a row may lack some parts.
 */
#include "game/staff/HireElementClass.h"

#include <string>

#include "engine/core/Log.h"

namespace Generic {

namespace {

void show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (object) object->setActive(visible);
}

template <class C>
void showOwner(const engine::Ref<C>& component, bool visible) {
  // Switches the whole object that carries the component, including its children, not just the
  // component.
  if (component) component->gameObject().setActive(visible);
}

// The colour at `look`, or null (with an error naming the list) when the row has too few.
const engine::Color* colourAt(const std::vector<engine::Color>& colours, int look, const char* list) {
  // Just the upper end is checked, so `look` must not be negative. A list with one colour serves
  // index 0; index 1 logs the error and gives null. The pointer leads into the list and holds
  // until the list changes.
  if (look < static_cast<int>(colours.size())) return &colours[look];
  engine::Log::error(std::string("HireElementClass: ") + list + " has no colour at index " +
                     std::to_string(look));
  return nullptr;
}

}  // namespace

void HireElementClass::paint(int look) {
  // Background and text are looked up separately, so a list that is too short leaves its own part
  // in the old colour while the other is still painted.
  if (const engine::Color* background = colourAt(bg_colour, look, "bg_colour"))
    if (BG_Image) BG_Image->color = *background;
  if (const engine::Color* text = colourAt(text_colour, look, "text_colour")) {
    if (name) name->color = *text;
    if (counter) counter->color = *text;
  }
}

void HireElementClass::UpdateUIForMaxed() {
  showOwner(HireButton, false);
  paint(kMaxedLook);
  show(MaxedObject, true);
  // A row at its limit hides its count along with the button.
  showOwner(counter, false);
}

void HireElementClass::UpdateUIForHireButton() {
  showOwner(HireButton, true);
  paint(kNormalLook);
  show(MaxedObject, false);
}

void HireElementClass::DisbleUIActive() {
  show(enable, false);
  show(disable, true);
}

void HireElementClass::EnableUIActive() {
  show(enable, true);
  show(disable, false);
}

// These strings are the names the fields are described under, so they must match the data that
// uses them, whatever the members are called.
void HireElementClass::describe(engine::RecordDescriber<HireElementClass>& d) {
  d.field("faceImage", &HireElementClass::faceImage)
      .field("name", &HireElementClass::name)
      .field("counter", &HireElementClass::counter)
      .field("faceImage_disable", &HireElementClass::faceImage_disable)
      .field("name_disable", &HireElementClass::name_disable)
      .field("counter_disable", &HireElementClass::counter_disable)
      .field("HireButton", &HireElementClass::HireButton)
      .field("hireText", &HireElementClass::hireText)
      .field("hireText_disable", &HireElementClass::hireText_disable)
      .field("cost", &HireElementClass::cost)
      .field("cost_disable", &HireElementClass::cost_disable)
      .field("MaxedObject", &HireElementClass::MaxedObject)
      .field("BG_Image", &HireElementClass::BG_Image)
      .field("bg_colour", &HireElementClass::bg_colour)
      .field("text_colour", &HireElementClass::text_colour)
      .field("enable", &HireElementClass::enable)
      .field("disable", &HireElementClass::disable)
      .field("cost_val", &HireElementClass::cost_val)
      .field("elementIndex", &HireElementClass::elementIndex);
}

}  // namespace Generic
