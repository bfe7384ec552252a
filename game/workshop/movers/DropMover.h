#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/workshop/movers/CarryMover.h"

namespace workshop {

// A mover that glides the item the character carries (the first child of its first hand slot) onto
// a drop place. It starts only for the character, only when its hands hold an item (with the tag
// `expectedTag`, when the scene names one), and only when no drop of this mover is still placing
// its item: once an item is put on its place the next one may come, though the routine that put it
// there runs on (its closing wait, a machine's work).
class DropMover : public CarryMover {
 public:
  engine::Ref<engine::Transform> dropPostion;
  std::string expectedTag;

  template <class T>
  static void describeDrop(engine::TypeDescriber<T>& d) {
    describeMover(d);
    d.field("dropPostion", static_cast<engine::Ref<engine::Transform> T::*>(&DropMover::dropPostion))
        .field("expectedTag", static_cast<std::string T::*>(&DropMover::expectedTag));
  }

 protected:
  void onTriggerEnter(engine::Collider& other) override;
  // Whether this drop place can take the item now.
  virtual bool hasRoom() const { return true; }
  virtual engine::Routine abc(engine::Ref<engine::GameObject> character) = 0;
  engine::Transform* moving() override { return go ? &go->transform() : nullptr; }
  engine::Transform* target() override { return dropPostion.get(); }
  // The carried item is on its place (or the drop gave up): the next drop may start.
  void placed() { placing_ = false; }
  // A drop cut short by switching the mover off must not keep it shut for good.
  void onDisable() override { placing_ = false; }

 private:
  bool placing_ = false;
};

}  // namespace workshop
