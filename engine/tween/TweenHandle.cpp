/*
 * Sets a started tween's options by writing straight into its record in the TweenSystem. Each
 * setter looks the record up again by id, since the handle keeps no pointer to a record that
 * vector growth could move, and returns the handle so calls chain even when nothing was written.
 */
#include "engine/tween/TweenHandle.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenHandle& TweenHandle::ease(Ease ease) {
  if (auto* record = system_ ? system_->live(id_) : nullptr) record->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::delay(double seconds) {
  // Checked before the lookup, so a negative or NaN delay is logged even for an ended tween, and
  // becomes 0.
  const double checked = TweenSystem::checkedSeconds("tween delay", seconds);
  if (auto* record = system_ ? system_->live(id_) : nullptr) record->delayLeft = checked;
  return *this;
}

TweenHandle& TweenHandle::loops(int count, LoopType type) {
  // A rejected count such as 0 or -2 leaves the loop type unchanged too.
  if (count == 0 || count < -1) {
    Log::error("tween loop count must be -1 (endless) or at least 1, got " + std::to_string(count) +
               "; ignored");
    return *this;
  }
  if (auto* record = system_ ? system_->live(id_) : nullptr) {
    record->loops = count;
    record->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::realTime(bool enabled) {
  if (auto* record = system_ ? system_->live(id_) : nullptr) record->realTime = enabled;
  return *this;
}

TweenHandle& TweenHandle::ownedBy(const Object& owner) {
  if (auto* record = system_ ? system_->live(id_) : nullptr) record->ownerLife = owner.lifeToken();
  return *this;
}

TweenHandle& TweenHandle::onUpdate(std::function<void()> callback) {
  // Replaces any earlier callback; they do not add up.
  if (auto* record = system_ ? system_->live(id_) : nullptr) record->onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (auto* record = system_ ? system_->live(id_) : nullptr) record->onComplete = std::move(callback);
  return *this;
}

}  // namespace engine
