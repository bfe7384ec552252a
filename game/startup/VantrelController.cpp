/*
 * Boots the game in three steps: awake registers for the SDK's ready call and starts the SDK,
 * OnSdkReady records a first run and starts LoadScene, and LoadScene passes the progress to the
 * bar once a frame until the load is done.
 */
#include "game/startup/VantrelController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/Generic/Playerprefs_wrapper.h"

namespace Generic {

void VantrelController::awake() {
  engine::PublisherSdk& sdk = engine::PublisherSdk::of(world());
  engine::Ref<VantrelController> self(this);
  // Registered before initialise() so that a ready call made during it is not missed; the Ref
  // covers a call that comes after this component is gone.
  sdk.onReady([self] {
    if (self) self->OnSdkReady();
  });
  sdk.initialise();
  if (loadinScript) loadinScript->UpdateUI(0);
}

void VantrelController::OnSdkReady() {
  if (loadStarted_) {
    engine::Log::warning("The SDK reported ready again; the game scene is already loading");
    return;
  }
  loadStarted_ = true;
  // The key's presence alone marks a returning player; its value is not read here.
  if (!Playerprefs_wrapper::IsExist("firstPlay")) {
    engine::PreferenceStore::current().setInt("firstPlay", 0);
    engine::Analytics::of(world()).sendDesignEvent("new_user");
  }
  startRoutine(LoadScene(kGameScene));
}

engine::Routine VantrelController::LoadScene(std::string name) {
  co_await engine::NextFrame{};
  std::shared_ptr<engine::AsyncOperation> operation = world().loadSceneAsync(name);
  for (;;) {
    if (operation->done) co_return;
    if (loadinScript) loadinScript->UpdateUI(operation->progress);
    co_await engine::NextFrame{};
  }
}

void VantrelController::describe(engine::TypeDescriber<VantrelController>& d) {
  d.field("loadinScript", &VantrelController::loadinScript)
      .routine("LoadScene", &VantrelController::LoadScene);
}

WOOLWOOD_COMPONENT(VantrelController)

}  // namespace Generic
