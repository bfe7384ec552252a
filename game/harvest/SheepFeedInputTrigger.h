#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeDescriber.h"
#include "game/Generic/EnumClass.h"
#include "game/player/StackController.h"
#include "game/rooms/SubRoomAreaManager.h"

namespace Generic {

// The feeding spot of a sheep that grows its wool only after being fed: a character carrying the
// feed item walks in, one item leaves its stack and the sheep starts growing. The player without the
// item hears the spot's notification; a worker, fed or not, is free for its next task afterwards.
class SheepFeedInputTrigger : public engine::Behaviour {
 public:
  TriggerType type = TriggerType::input;  // only an input spot feeds
  Holding_item item = Holding_item::none;
  engine::Ref<SubRoomAreaManager> subRoom;
  int notificationIndex = 0;
  notificationType notificationType_ = notificationType::speechBubble;

  static void describe(engine::TypeDescriber<SheepFeedInputTrigger>& d);

 protected:
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void feed(StackController& stack);
  void playerEntered(engine::GameObject& entering);
  void workerEntered(engine::GameObject& entering);
};

}  // namespace Generic
