#include "game/interface/EffectsUtil.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/PointerDispatcher.h"

namespace Generic {

namespace {

// Scales the target by `factor` at once and eases it back to its scale over `seconds`.
engine::TweenHandle pressTween(engine::GameObject& target, float factor, float seconds) {
  engine::Transform& transform = target.transform();
  const engine::Vec3 resting = transform.localScale();
  transform.setLocalScale(resting * factor);
  return engine::TweenSystem::of(target.world())
      .scale(transform, resting, seconds)
      .ease(engine::Ease::InOutBack);
}

// Interface input blocked by one press. The press's tween ends quietly if its button is destroyed or
// its tweens are cancelled, so a delayed call tied to no object gives input back at the press's end
// too; whichever comes first does it, once.
class BlockedInput {
 public:
  explicit BlockedInput(engine::PointerDispatcher& dispatcher) : dispatcher_(dispatcher) {}
  void giveBack() {
    if (givenBack_) return;
    givenBack_ = true;
    dispatcher_.setEnabled(true);
  }
  // Blocks input until `seconds` from now at the latest.
  static std::shared_ptr<BlockedInput> until(engine::World& world, double seconds) {
    engine::PointerDispatcher& dispatcher = engine::PointerDispatcher::of(world);
    dispatcher.setEnabled(false);
    auto blocked = std::make_shared<BlockedInput>(dispatcher);
    engine::TweenSystem::of(world).delayedCall(seconds, [blocked] { blocked->giveBack(); });
    return blocked;
  }

 private:
  engine::PointerDispatcher& dispatcher_;
  bool givenBack_ = false;
};

// Moves the rectangle's anchored x, for as long as its object lives.
engine::TweenSystem::ValueSetter anchoredXSetter(engine::UiRect& rect) {
  engine::Ref<engine::UiRect> target(&rect);
  return [target](float x) {
    if (target) target->anchoredPosition.x = x;
  };
}

}  // namespace

void EffectsUtil::ButtonClickEffect(engine::GameObject& target, Action onAnimationDone, float duretion) {
  // The interface has one dispatcher, the world's.
  engine::PointerDispatcher::of(target.world()).setEnabled(true);
  std::shared_ptr<BlockedInput> blocked = BlockedInput::until(target.world(), duretion);
  engine::Ref<engine::GameObject> pressed(&target);
  pressTween(target, kPressScale, duretion).onComplete([blocked, pressed, done = std::move(onAnimationDone)] {
    blocked->giveBack();
    if (done) done();
    if (pressed) pressed->transform().setLocalScale(engine::Vec3(1.0f));
  });
}

void EffectsUtil::ButtonClickEffect(engine::GameObject& target, Action onAnimationDone, Action notActionDone,
                                    float duretion) {
  engine::PointerDispatcher& dispatcher = engine::PointerDispatcher::of(target.world());
  if (!dispatcher.enabled()) {
    engine::Log::info("Return from Event System");
    if (notActionDone) {
      engine::Log::info("Another Action");
      notActionDone();
    }
    return;
  }
  std::shared_ptr<BlockedInput> blocked = BlockedInput::until(target.world(), duretion);
  pressTween(target, kPressScale, duretion).onComplete([blocked, done = std::move(onAnimationDone)] {
    blocked->giveBack();
    if (done) {
      engine::Log::info("Main Action");
      done();
    }
  });
}

void EffectsUtil::ButtonClickEffect(engine::GameObject& target, float scale, Action onAnimationDone,
                                    float duretion) {
  pressTween(target, scale, duretion).onComplete([done = std::move(onAnimationDone)] {
    if (done) done();
  });
}

int EffectsUtil::ButtonShineEffect(float startPosX, float endPosX, engine::UiRect& imageEffect,
                                   float effectTime, Action onAnimationDone) {
  imageEffect.anchoredPosition.x = startPosX;
  engine::TweenHandle sweep =
      engine::TweenSystem::of(imageEffect.gameObject().world())
          .value(imageEffect.gameObject(), startPosX, endPosX, effectTime, anchoredXSetter(imageEffect))
          .loops(-1, engine::LoopType::Restart);
  if (onAnimationDone) sweep.onComplete(std::move(onAnimationDone));
  return sweep.id();
}

int EffectsUtil::TextShineEffect(float startPosX, float endPosX, engine::UiRect& imageEffect,
                                 float effectTime, Action onAnimationDone) {
  imageEffect.anchoredPosition.x = startPosX;
  engine::GameObject& object = imageEffect.gameObject();
  engine::TweenSystem& tweens = engine::TweenSystem::of(object.world());
  engine::Ref<engine::UiRect> rect(&imageEffect);
  return tweens.value(object, startPosX, 0.0f, effectTime, anchoredXSetter(imageEffect))
      .onComplete([&tweens, rect, endPosX, effectTime, done = std::move(onAnimationDone)] {
        if (!rect) return;
        engine::TweenHandle rest =
            tweens.value(rect->gameObject(), 0.0f, endPosX, effectTime, anchoredXSetter(*rect))
                .delay(kTextShinePause);
        if (done) rest.onComplete(done);
      })
      .id();
}

}  // namespace Generic
