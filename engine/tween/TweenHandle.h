#pragma once

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;
class TweenSystem;

// What starting a tween returns: the tween's id and a fluent way to set its options, meant to be
// chained right where the tween is started:
//
//   int id = tweens.move(transform, target, 0.5).ease(Ease::OutBack).onComplete(done).id();
//
// Options set on a tween that has already ended (or on an empty handle) are ignored.
class TweenHandle {
 public:
  TweenHandle() = default;

  // The tween's id, for TweenSystem::cancel and isRunning; 0 for an empty handle.
  int id() const { return id_; }

  TweenHandle& ease(Ease ease);
  // Waits this long (in the tween's own clock) before the first update.
  TweenHandle& delay(double seconds);
  // Plays `count` cycles in all (1 by default), or for ever with -1; an endless tween never
  // completes. A yoyo alternates forwards and backwards, so 2 cycles go there and back.
  TweenHandle& loops(int count, LoopType type = LoopType::Restart);
  // Runs on real time, which ignores the time scale (a paused game still animates it).
  TweenHandle& realTime(bool enabled = true);
  // Ends the tween quietly once `owner` is destroyed, like a tween of the owner's own object. A
  // callback of the owner can then capture the owner itself instead of a handle to it, which keeps
  // the callback small enough to be stored without an allocation.
  TweenHandle& ownedBy(const Object& owner);
  // Called after every update, the last one included, once the new value is applied.
  TweenHandle& onUpdate(std::function<void()> callback);
  // Called once after the last update; never for a tween that is cancelled or loops for ever.
  TweenHandle& onComplete(std::function<void()> callback);

 private:
  friend class TweenSystem;
  TweenHandle(TweenSystem* system, int id) : system_(system), id_(id) {}

  TweenSystem* system_ = nullptr;
  int id_ = 0;
};

}  // namespace engine
