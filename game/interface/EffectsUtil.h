#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace Generic {

// Small interface motions other components call: the press feedback of a button and shine sweeps.
//
// The press forms with a dispatcher switch block every interface input while the press plays, by
// switching the world's pointer dispatcher off, and switch it back on when the press ends, even if
// the button is destroyed or its press cancelled meanwhile; a tap made meanwhile is never delivered.
// Every press eases with ease-in-out-back.
class EffectsUtil {
 public:
  using Action = std::function<void()>;

  EffectsUtil() = delete;

  // The game's button press: input is blocked, the button grows to 1.1 times its scale and eases
  // back over `duretion`; then input comes back, `onAnimationDone` runs and the scale is set to
  // (1, 1, 1), whatever it was before. Runs even when the dispatcher was already off.
  static void ButtonClickEffect(engine::GameObject& target, Action onAnimationDone, float duretion);
  // As above while the dispatcher is on (without the final scale reset). When it is already off
  // (another press is playing), nothing moves and `notActionDone` runs at once instead.
  static void ButtonClickEffect(engine::GameObject& target, Action onAnimationDone, Action notActionDone,
                                float duretion);
  // Grows the target to `scale` times its scale and eases back over `duretion`, then runs
  // `onAnimationDone`; input is left alone.
  static void ButtonClickEffect(engine::GameObject& target, float scale, Action onAnimationDone,
                                float duretion);

  // Sweeps the rectangle's anchored x from startPosX to endPosX over effectTime, again and again.
  // Returns the tween's id, to cancel it with the tween system.
  static int ButtonShineEffect(float startPosX, float endPosX, engine::UiRect& imageEffect, float effectTime,
                               Action onAnimationDone);
  // Sweeps anchored x from startPosX to 0, then after 0.8 s on to endPosX, each over effectTime;
  // `onAnimationDone` runs at the end. Returns the first sweep's id.
  static int TextShineEffect(float startPosX, float endPosX, engine::UiRect& imageEffect, float effectTime,
                             Action onAnimationDone);

  static constexpr float kPressScale = 1.1f;
  static constexpr double kTextShinePause = 0.8;
};

}  // namespace Generic
