#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

// The ears of the scene, usually on the main camera: 3D sources are attenuated by their distance to
// it and panned by their side of it. The mixer uses the first active one.
class AudioListener : public Component {
 public:
  static void describe(TypeDescriber<AudioListener>&) {}
};

}  // namespace engine
