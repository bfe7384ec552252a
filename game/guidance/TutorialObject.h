#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fx/LineRenderer.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {
class Collider;
}

namespace Generic {

// One step marker of the tutorial. A floor marker is done when the player walks into its trigger
// volume; an interface marker (isUI) is done by itself 2 seconds after it is shown. With isLR the
// marker draws a scrolling line on the floor from the player to itself the first time it is shown.
class TutorialObject : public engine::Behaviour {
 public:
  static constexpr double kUiCompleteSeconds = 2.0;

  // What reaching the marker does; fired at most once, then cleared. Set by the tutorial.
  std::function<void()> triggerAction;
  bool isUI = false;
  bool isLR = false;      // make the line at the next showing (cleared once made)
  bool updateLr = false;  // a line was made for this showing and follows the player
  engine::Vec3 offset{0.0f, 0.2f, 0.0f};
  engine::Ref<engine::LineRenderer> lr;
  float scrollSpeed = 0.5f;

  TutorialObject() = default;
  // A copy is a new marker: the action belongs to the marker the tutorial hooked.
  TutorialObject(const TutorialObject& other);

  // Both fire the action once; OnTouchDetect is meant for touch or button events of the scene.
  void DisableItem();
  void OnTouchDetect();

  static void describe(engine::TypeDescriber<TutorialObject>& d);

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void fireAction();
  void makeLine();
  engine::Vec3 playerPoint() const;
};

}  // namespace Generic
