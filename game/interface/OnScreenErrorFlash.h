#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiText.h"
#include "game/Generic/GenericSingletonClass.h"

namespace Generic {

// An error label kept switched off: AnimateWithError shows nothing yet.
class OnScreenErrorFlash : public GenericSingletonClass<OnScreenErrorFlash> {
 public:
  engine::Ref<engine::UiText> _text;

  void AnimateWithError(const std::string& error);

  static void describe(engine::TypeDescriber<OnScreenErrorFlash>& d);

 protected:
  void start() override;
};

}  // namespace Generic
