#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/currency/IdleCurrencyField.h"

namespace Generic {

// One row of the hire panel: an active face (picture, name, counter, hire button, price) and a
// locked face for rooms still closed. The colour lists hold the normal look at index 0 and the
// maxed look at index 1.
struct HireElementClass {
  engine::Ref<engine::UiImage> faceImage;
  engine::Ref<engine::UiText> name;
  engine::Ref<engine::UiText> counter;
  engine::Ref<engine::UiImage> faceImage_disable;
  engine::Ref<engine::UiText> name_disable;
  engine::Ref<engine::UiText> counter_disable;
  engine::Ref<engine::UiButton> HireButton;
  engine::Ref<engine::UiText> hireText;
  engine::Ref<engine::UiText> hireText_disable;
  engine::Ref<engine::UiText> cost;
  engine::Ref<engine::UiText> cost_disable;
  engine::Ref<engine::GameObject> MaxedObject;
  engine::Ref<engine::UiImage> BG_Image;
  std::vector<engine::Color> bg_colour;
  std::vector<engine::Color> text_colour;
  engine::Ref<engine::GameObject> enable;   // the active face
  engine::Ref<engine::GameObject> disable;  // the locked face
  IdleCurrency cost_val;                    // the price the hire button pays
  int elementIndex = 0;                     // the row's record

  static constexpr int kNormalLook = 0;
  static constexpr int kMaxedLook = 1;

  // No more purchases: the button goes, the maxed mark and colours come, the counter is hidden.
  void UpdateUIForMaxed();
  // The button shows, in the normal colours, without the maxed mark.
  void UpdateUIForHireButton();
  void DisbleUIActive();  // shows the locked face
  void EnableUIActive();  // shows the active face
  void SetIndex(int index) { elementIndex = index; }
  void SetCost(const IdleCurrency& val) { cost_val = val; }

  static void describe(engine::RecordDescriber<HireElementClass>& d);

 private:
  // Paints the background and the name and counter labels with the look at `look`.
  void paint(int look);
};

}  // namespace Generic
