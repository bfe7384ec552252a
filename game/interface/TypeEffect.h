#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/UiText.h"

namespace Generic {

// A typewriter for the label on its object: whatever the label holds when typing begins is shown
// one more character every 0.03 s.
class TypeEffect : public engine::Behaviour {
 public:
  static constexpr double kTypeStep = 0.03;
  static constexpr double kTypeTail = 0.05;
  static constexpr double kRevealStep = 0.05;
  static constexpr double kRevealHold = 1.0;

  engine::Ref<engine::UiText> m_text;
  std::string charA;  // the text being typed

  // For a scene event: starts TypeText.
  void StartShowingText();
  engine::Routine TypeText();
  // A second style: reveals the label one character every 0.05 s, holds the full text for 1 s and
  // starts again from nothing, for ever.
  engine::Routine RevelEffect();

  static void describe(engine::TypeDescriber<TypeEffect>& d);

 protected:
  void start() override;
};

}  // namespace Generic
