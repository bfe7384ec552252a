#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace Generic {

// Which entry animation an interface element plays when it is shown.
enum class AnimationType : std::int32_t {
  None = 0,
  FromLeftPosition = 1,
  FromRightPosition = 2,
  FromTopPosition = 3,
  FromBottomPosition = 4,
  Scale = 5,
};

}  // namespace Generic

template <>
struct engine::EnumTraits<Generic::AnimationType> {
  using E = Generic::AnimationType;
  static constexpr std::string_view typeName = "AnimationType";
  static constexpr std::array entries{ENGINE_ENUM_ENTRY(None),
                                      ENGINE_ENUM_ENTRY(FromLeftPosition),
                                      ENGINE_ENUM_ENTRY(FromRightPosition),
                                      ENGINE_ENUM_ENTRY(FromTopPosition),
                                      ENGINE_ENUM_ENTRY(FromBottomPosition),
                                      ENGINE_ENUM_ENTRY(Scale)};
};

namespace Generic {

// An interface element's entry animation, played every time it is enabled: it slides in from one
// side onto its resting place, or grows (or shrinks from five times its size) to its resting scale,
// in 0.3 s of real time. A wait drawn from DelayRange can come first, counted in game time.
//
// With IsDelay set and IsDelayOnTimeScale clear, the wait is only recorded in timerWait and nothing
// counts it down: the element stays in its start state.
class AnimateMe : public engine::Behaviour {
 public:
  static constexpr double kSeconds = 0.3;
  static constexpr double kFadeSeconds = 2.0;
  static constexpr float kSideOffset = 10.0f;
  static constexpr float kVerticalOffset = 15.0f;
  static constexpr float kReverseFactor = 5.0f;

  AnimationType animationType = AnimationType::None;
  bool IsDelay = false;
  bool IsDelayOnTimeScale = false;
  engine::Vec2 DelayRange{0.7f, 0.7f};
  bool IsFadeToo = false;
  engine::Vec3 OriginalPos{0.0f};
  engine::Vec3 OriginalScale{0.0f};
  bool IsReverseScale = false;
  bool IsBounceEffect = false;
  float timerWait = 0.0f;

  void Animate();
  void AnimateAAfterTimeDelay();

  static void describe(engine::TypeDescriber<AnimateMe>& d);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void resetScale();
  void fadeIn();
  engine::Routine animateAfter(double seconds);
};

}  // namespace Generic
