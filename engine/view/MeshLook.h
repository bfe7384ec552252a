#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"
#include "engine/view/MeshShape.h"

namespace engine {

// How an object looks in the window: a primitive solid of one colour. The renderer draws every
// active, enabled look; headless runs ignore it.
class MeshLook final : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  Color color{0.8f, 0.8f, 0.8f, 1.0f};
  // Extents in the object's own units, before its transform's scale. A capsule's caps stay round:
  // their diameter is size.x (z squashes them), and size.y is the whole length.
  Vec3 size{1.0f, 1.0f, 1.0f};
  // A soft dark disc on the ground below it (characters and carried items).
  bool castsBlobShadow = false;
  // How patchy a floor looks (a plane lying level): 0 is one even colour; 0.1 to 0.3 gives the soft
  // lighter and darker patches of a meadow or a dirt yard, fixed to the ground as the camera moves.
  float variation = 0.0f;

  static void describe(TypeDescriber<MeshLook>& d) {
    d.field("shape", &MeshLook::shape)
        .field("color", &MeshLook::color)
        .field("size", &MeshLook::size)
        .field("castsBlobShadow", &MeshLook::castsBlobShadow)
        .field("variation", &MeshLook::variation);
  }
};

}  // namespace engine
