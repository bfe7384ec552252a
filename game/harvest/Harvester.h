#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Generic/EnumClass.h"
#include "game/player/MainCharacterCotroller.h"
#include "game/staff/Worker.h"

namespace Generic {

// The character a harvest area leads to its tree or sheep: the player or one worker. The areas drive
// both alike (the tool in hand, the animation, holding still while walked to the spot); only the
// player hears the area's sounds.
class Harvester {
 public:
  Harvester() = default;
  explicit Harvester(MainCharacterCotroller* player) : player_(player) {}
  explicit Harvester(Worker* worker) : worker_(worker) {}

  bool isPlayer() const { return static_cast<bool>(player_); }
  bool isWorker() const { return static_cast<bool>(worker_); }
  // The character still exists.
  bool present() const { return isPlayer() || isWorker(); }
  engine::Transform* transform() const;

  void SetHoldingItem(Holding_item item) const;
  void SetAnimation(AnimationType_MainCharacter animType) const;
  // The player's stick or the worker's agent stops moving it (false) or moves it again (true).
  void SetMovement(bool free) const;
  // A worker may look for its next task; the player is left as it is.
  void MarkVacant() const;

 private:
  engine::Ref<MainCharacterCotroller> player_;
  engine::Ref<Worker> worker_;
};

}  // namespace Generic
