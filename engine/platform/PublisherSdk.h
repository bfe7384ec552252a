#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

// The publisher's SDK as the game sees it: register ready listeners, initialise, and a moment later
// the SDK reports that it is ready. Here it is a local stand-in that signals readiness on the main
// thread, in the platform-input phase of the first frame at which `readyDelay` seconds of real time
// have passed since initialise(), and never in the frame initialise() was called.
class PublisherSdk : public WorldSystem {
 public:
  static constexpr double kDefaultReadyDelay = 0.5;

  explicit PublisherSdk(World& world) : world_(world) {}
  // The world's SDK, added on first use.
  static PublisherSdk& of(World& world);

  // Starts initialising; a second call is ignored with a warning.
  void initialise();
  // True from the ready signal on.
  bool isInitialized() const { return ready_; }
  bool initialiseRequested() const { return requested_; }

  // Called once, when the SDK becomes ready; a listener added after that is called at once.
  void onReady(std::function<void()> listener);

  // Real seconds between initialise() and the ready signal (not negative).
  void setReadyDelay(double seconds) { readyDelay_ = seconds < 0 ? 0 : seconds; }
  double readyDelay() const { return readyDelay_; }

  void input(World& world) override;

 private:
  void signalReady();

  World& world_;
  double readyDelay_ = kDefaultReadyDelay;
  bool requested_ = false;
  bool ready_ = false;
  double requestedAt_ = 0;
  std::uint64_t requestedFrame_ = 0;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
