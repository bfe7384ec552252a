#include "engine/platform/PublisherSdk.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

PublisherSdk& PublisherSdk::of(World& world) {
  if (PublisherSdk* existing = world.system<PublisherSdk>()) return *existing;
  return world.addSystem<PublisherSdk>(world);
}

void PublisherSdk::initialise() {
  if (requested_) {
    Log::warning("publisher SDK: initialise() called again; it is initialised once");
    return;
  }
  requested_ = true;
  requestedAt_ = world_.time().realtimeSinceStartup();
  requestedFrame_ = world_.time().frameCount();
  Log::info("publisher SDK: initialising");
}

void PublisherSdk::onReady(std::function<void()> listener) {
  if (!listener) return;
  if (ready_) {
    World::guarded("publisher SDK ready listener", nullptr, listener);
    return;
  }
  listeners_.push_back(std::move(listener));
}

void PublisherSdk::input(World& world) {
  if (!requested_ || ready_) return;
  // A small tolerance: thirty frames of 1/60 s add up to a hair under 0.5 s in binary.
  constexpr double kEpsilon = 1e-9;
  const Time& time = world.time();
  if (time.frameCount() <= requestedFrame_) return;
  if (time.realtimeSinceStartup() - requestedAt_ + kEpsilon < readyDelay_) return;
  signalReady();
}

void PublisherSdk::signalReady() {
  ready_ = true;
  Log::info("publisher SDK: ready");
  // Listeners may add listeners; those run at once (ready_ is already set), so take the list first.
  std::vector<std::function<void()>> listeners;
  listeners.swap(listeners_);
  for (auto& listener : listeners) World::guarded("publisher SDK ready listener", nullptr, listener);
}

}  // namespace engine
