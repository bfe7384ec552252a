/*
 * Puts an interface element into its start state and tweens it to rest whenever it is enabled.
 * awake records the resting place that later plays return to. onEnable then either starts a
 * routine that waits, or calls Animate, which does nothing while timerWait is above zero; both
 * ways lead to AnimateAAfterTimeDelay, where the motion is created. The optional fade starts at
 * once and does not wait for the motion.
 */
#include "game/interface/AnimateMe.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiImage.h"

namespace Generic {

namespace {

// How far from its resting place a sliding element starts.
engine::Vec3 slideOffset(AnimationType type) {
  switch (type) {
    case AnimationType::FromLeftPosition:
      return {-AnimateMe::kSideOffset, 0, 0};
    case AnimationType::FromRightPosition:
      return {AnimateMe::kSideOffset, 0, 0};
    case AnimationType::FromTopPosition:
      return {0, AnimateMe::kVerticalOffset, 0};
    case AnimationType::FromBottomPosition:
      return {0, -AnimateMe::kVerticalOffset, 0};
    default:
      return engine::Vec3(0.0f);
  }
}

bool slides(AnimationType type) {
  // Relies on the four slide values being consecutive in the enum; a new slide type must be placed
  // between them to be recognised.
  return type >= AnimationType::FromLeftPosition && type <= AnimationType::FromBottomPosition;
}

}  // namespace

void AnimateMe::awake() {
  if (animationType == AnimationType::None) return;
  OriginalPos = transform().position();
  if (animationType == AnimationType::Scale) OriginalScale = transform().localScale();
}

// The resting scale is taken again when it was never a real one (an element saved hidden).
void AnimateMe::resetScale() {
  if (OriginalScale.z <= 0.01f) OriginalScale = transform().localScale();
  // In reverse, a resting scale of (2, 2, 1) starts at (10, 10, 5). Otherwise x and y start at 0,
  // which hides the element.
  transform().setLocalScale(IsReverseScale ? OriginalScale * kReverseFactor : engine::Vec3(0, 0, 1));
}

void AnimateMe::onEnable() {
  // Done before any wait, so that a scaling element is already in its start state while the delay
  // runs.
  if (animationType == AnimationType::Scale) resetScale();
  const float delay = world().random().range(DelayRange.x, DelayRange.y);
  // This switch alone selects the timed wait; IsDelay is not looked at on this path.
  if (IsDelayOnTimeScale) {
    startRoutine(animateAfter(delay));
  } else {
    timerWait = IsDelay ? delay : 0.0f;
    Animate();
  }
  if (IsFadeToo) fadeIn();
}

void AnimateMe::onDisable() {
  if (animationType == AnimationType::Scale) resetScale();
  // Clears the recorded wait, so it cannot hold back a later call to Animate.
  timerWait = 0.0f;
}

engine::Routine AnimateMe::animateAfter(double seconds) {
  co_await engine::WaitForSeconds{seconds};
  AnimateAAfterTimeDelay();
}

void AnimateMe::fadeIn() {
  engine::UiImage* image = gameObject().getComponent<engine::UiImage>();
  if (!image) return;
  // Alpha is zeroed before the colour is copied, so start and end differ in alpha alone and the
  // image keeps its tint. It ends fully opaque, whatever its alpha was before.
  image->color.a = 0.0f;
  engine::Color shown = image->color;
  shown.a = 1.0f;
  engine::TweenSystem::of(world()).color(*image, image->color, shown, kFadeSeconds);
}

void AnimateMe::Animate() {
  if (timerWait > 0.0f) return;
  AnimateAAfterTimeDelay();
}

void AnimateMe::AnimateAAfterTimeDelay() {
  engine::TweenSystem& tweens = engine::TweenSystem::of(world());
  if (slides(animationType)) {
    // For FromLeftPosition and a resting x of 4, the element jumps to -6 and slides back to 4.
    transform().setPosition(OriginalPos + slideOffset(animationType));
    tweens.move(transform(), OriginalPos, kSeconds).realTime();
  } else if (animationType == AnimationType::Scale) {
    engine::TweenHandle grow = tweens.scale(transform(), OriginalScale, kSeconds);
    grow.realTime();
    if (IsBounceEffect) grow.ease(engine::Ease::OutBounce);
  }
}

void AnimateMe::describe(engine::TypeDescriber<AnimateMe>& d) {
  d.field("animationType", &AnimateMe::animationType)
      .field("IsDelay", &AnimateMe::IsDelay)
      .field("IsDelayOnTimeScale", &AnimateMe::IsDelayOnTimeScale)
      .field("DelayRange", &AnimateMe::DelayRange)
      .field("IsFadeToo", &AnimateMe::IsFadeToo)
      .field("IsReverseScale", &AnimateMe::IsReverseScale)
      .field("IsBounceEffect", &AnimateMe::IsBounceEffect)
      .method("Animate", &AnimateMe::Animate);
}

WOOLWOOD_COMPONENT(AnimateMe)

}  // namespace Generic
