#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/ui/ScreenBubble.h"
#include "game/currency/IdleCurrency.h"

namespace engine {
class World;
}

namespace Generic {

// A "+100" that rises over the place where money changes hands (the cash the player picks up, a
// payment into a pad), drawn as its object's screen bubble so that it reads at phone size. `Show`
// moves the object to the place; it rises `riseHeight` world units and fades over `showTime`
// seconds. Changes the same way at the same place while it shows add up into one figure; another
// place or the other way starts afresh. One per scene: the game finds it with `in`.
class WorldMoneyPopup : public engine::Behaviour {
 public:
  engine::Ref<engine::ScreenBubble> bubble;
  float riseHeight = 1.0f;
  float showTime = 1.0f;
  float samePlace = 1.0f;  // world units within which a change counts as at the same place
  engine::Color gainColor{1.0f, 0.79f, 0.24f, 1.0f};
  engine::Color spendColor{1.0f, 0.45f, 0.38f, 1.0f};

  void Show(const IdleCurrency& amount, bool gained, engine::Vec3 place);
  // The change being shown (zero when none).
  const IdleCurrency& shownChange() const { return change_; }
  // The scene's popup, or none.
  static WorldMoneyPopup* in(const engine::World& world);

  static void describe(engine::TypeDescriber<WorldMoneyPopup>& d);

 protected:
  void awake() override;
  void update() override;

 private:
  void hide();

  IdleCurrency change_;
  bool gained_ = true;
  bool showing_ = false;
  float age_ = 0.0f;
  engine::Vec3 place_{0.0f};
  std::string icon_;  // the bubble's picture as the scene gives it, shown with each figure
  float backgroundAlpha_ = 1.0f;
  float outlineAlpha_ = 1.0f;
};

}  // namespace Generic
