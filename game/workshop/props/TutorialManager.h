#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"

namespace workshop {

// The workshop's four arrows: walking into one hides it and, after a pause (15 s after the first,
// 8 s after the second, at once after the third), shows the next; the fourth removes the tutorial.
// Nothing is saved: the arrows run again at every visit.
class TutorialManager : public engine::Behaviour {
 public:
  static constexpr double kAfterFirst = 15.0;
  static constexpr double kAfterSecond = 8.0;

  engine::Ref<engine::GameObject> arrow1, arrow2, arrow3, arrow4;
  engine::Ref<engine::GameObject> tut;

  void Part1() { startRoutine(tut1()); }
  void Part2() { startRoutine(tut2()); }
  void Part3();
  void Part4();

  static void describe(engine::TypeDescriber<TutorialManager>& d);

 private:
  engine::Routine tut1();
  engine::Routine tut2();
};

}  // namespace workshop
