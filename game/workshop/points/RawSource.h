#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeDescriber.h"
#include "game/workshop/player/PlayerMovments.h"

namespace workshop {

// A source of raw goods (a sheep, a rock, a vein of ore): when the character walks into it while it
// is armed, the character is held still for a work animation and a raw item then lies next to the
// source. The machine fed with that item (or a carry mover) arms the source again. One work runs at
// a time.
class RawSource : public engine::Behaviour {
 public:
  static constexpr double kStartDelay = 0.5;
  static constexpr float kReleasedSpeed = 2.5f;
  static constexpr float kReleasedTurn = 7.5f;

  bool ReadytoSpawn = true;
  engine::Ref<engine::Animator> playeranim;
  engine::Ref<engine::Transform> pos;
  engine::Ref<PlayerMovments> pm;

  void Check();

  template <class T>
  static void describeSource(engine::TypeDescriber<T>& d) {
    d.field("ReadytoSpawn", static_cast<bool T::*>(&RawSource::ReadytoSpawn))
        .field("playeranim", static_cast<engine::Ref<engine::Animator> T::*>(&RawSource::playeranim))
        .field("pos", static_cast<engine::Ref<engine::Transform> T::*>(&RawSource::pos))
        .method("Check", static_cast<void (T::*)()>(&RawSource::Check));
  }

 protected:
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  // The character's bool of this work ("ShredAnim", "HitAnim"), how long it holds, what it leaves.
  virtual const char* workBool() const = 0;
  virtual double holdSeconds() const = 0;
  virtual engine::GameObject* item() const = 0;
  // The source's own animation, when it has one (the sheep's "sheep").
  virtual void setOwnWork(bool /*working*/) {}
  // The spawned copy's local scale is set to 1 (stones and ore).
  virtual bool resetsScale() const { return false; }

 private:
  engine::Routine playy();
  engine::RoutineHandle working_;
};

}  // namespace workshop
