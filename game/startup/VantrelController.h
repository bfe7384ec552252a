#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeDescriber.h"
#include "game/startup/LoadingScript.h"

namespace Generic {

// The boot scene: starts the publisher SDK and, once it is ready, marks the first run and loads
// the game scene while the loading bar follows.
class VantrelController : public engine::Behaviour {
 public:
  engine::Ref<LoadingScript> loadinScript;

  static constexpr const char* kGameScene = "GamePlay";

  engine::Routine LoadScene(std::string name);
  // The SDK's ready call: marks the first run and starts loading the game scene. Only the first
  // call counts, so an SDK that reports twice does not load the game twice.
  void OnSdkReady();

  static void describe(engine::TypeDescriber<VantrelController>& d);

 protected:
  void awake() override;

 private:
  bool loadStarted_ = false;
};

}  // namespace Generic
