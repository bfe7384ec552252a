/*
 * Takes the light's direction from its object's forward axis and finds the scene's light by type
 * on each call.
 */
#include "engine/view/DirectionalLight.h"

#include "engine/core/World.h"

namespace engine {

Vec3 DirectionalLight::direction() const { return glm::normalize(transform().forward()); }

const DirectionalLight* DirectionalLight::main(const World& world) {
  return world.findObjectOfType<DirectionalLight>();
}

WOOLWOOD_COMPONENT(DirectionalLight)

}  // namespace engine
