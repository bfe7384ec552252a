#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace Generic {

// The boot scene's loading bar and its "Loading..%" label.
class LoadingScript : public engine::Behaviour {
 public:
  engine::Ref<engine::UiText> loadintext;
  engine::Ref<engine::UiImage> fillImage;

  // `val` is the progress from 0 to 1; the label shows it as a whole percentage, truncated.
  void UpdateUI(float val);

  static void describe(engine::TypeDescriber<LoadingScript>& d);
};

}  // namespace Generic
