#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

// Loads another scene when asked: bind a button's onClick to its method "Load" (or to "LoadScene"
// with the scene's name as the argument). The new scene replaces the running one at the end of the
// frame; what either scene saved stays saved.
class SceneButton final : public Behaviour {
 public:
  std::string sceneName;

  void Load() { LoadScene(sceneName); }
  void LoadScene(std::string name);

  static void describe(TypeDescriber<SceneButton>& d) {
    d.field("sceneName", &SceneButton::sceneName)
        .method("Load", &SceneButton::Load)
        .method("LoadScene", &SceneButton::LoadScene);
  }
};

}  // namespace engine
