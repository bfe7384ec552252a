#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/NamedKey.h"

namespace Generic {

// A one-time hint: the first call of Enabletutorial() ever shows `tutorialObj`, and the saved flag
// (this object's name followed by `playerprefs_name`) keeps it from showing again after a restart.
class TutorialObjectHandler : public engine::Behaviour {
 public:
  std::string playerprefs_name;
  engine::Ref<engine::GameObject> tutorialObj;

  // True until the hint has been shown once; saved under the object's name + playerprefs_name.
  bool IsTutorial() const;
  void IsTutorial(bool value);
  const std::string& PreferenceKey() const;

  // Shows the hint the first time it is called, ever.
  void Enabletutorial();

  static void describe(engine::TypeDescriber<TutorialObjectHandler>& d);

 private:
  mutable NamedKey preferenceKey_;
};

}  // namespace Generic
