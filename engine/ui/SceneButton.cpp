/*
 * Passes the scene name, from the field or the caller, on to the world that owns the button.
 */
#include "engine/ui/SceneButton.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void SceneButton::LoadScene(std::string name) {
  // An empty name is logged and the running scene carries on.
  if (name.empty()) {
    Log::error("SceneButton on '" + gameObject().name() + "': no scene named to load");
    return;
  }
  world().loadScene(name);
}

WOOLWOOD_COMPONENT(SceneButton)

}  // namespace engine
