#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/scene/TypeDescriber.h"

namespace engine {

class World;

// Sunlight: parallel rays along its object's forward axis, with the shadows they throw, plus the
// soft ambient light that keeps the shaded sides readable: `ambient` from the sky on faces looking
// up, fading to `groundAmbient`, the light bounced off the ground, on faces looking down.
class DirectionalLight final : public Component {
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
  Color ambient{0.42f, 0.45f, 0.52f, 1.0f};
  Color groundAmbient{0.3f, 0.3f, 0.28f, 1.0f};
  // How much sunlight a shadow takes away: 0 draws no shadows, 1 leaves shadowed faces only ambient.
  float shadowStrength = 0.6f;

  // Unit vector the light travels along (from the sun towards the ground).
  Vec3 direction() const;

  // The first active, enabled light of the scene, or null.
  static const DirectionalLight* main(const World& world);

  static void describe(TypeDescriber<DirectionalLight>& d) {
    d.field("color", &DirectionalLight::color)
        .field("intensity", &DirectionalLight::intensity)
        .field("ambient", &DirectionalLight::ambient)
        .field("groundAmbient", &DirectionalLight::groundAmbient)
        .field("shadowStrength", &DirectionalLight::shadowStrength);
  }
};

}  // namespace engine
