#pragma once

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/math/Types.h"

namespace render {

class ShaderProgram;

// The light of a frame, taken from the scene's directional light, and the sun's shadow map.
struct Lighting {
  engine::Vec3 direction{0.3f, -1.0f, 0.4f};      // the way the light travels
  engine::Vec3 color{1.0f, 0.96f, 0.9f};          // colour times intensity
  engine::Vec3 ambient{0.42f, 0.45f, 0.52f};      // from the sky, on faces looking up
  engine::Vec3 groundAmbient{0.3f, 0.3f, 0.28f};  // bounced off the ground, on faces looking down
  float shadowStrength = 0.0f;          // 0: no sun shadows; 1: shadowed faces get no sunlight at all
  glm::mat4 lightViewProjection{1.0f};  // world to the shadow map's clip space
  GLuint shadowMap = 0;                 // depth texture, compared (sampler2DShadow)
  float shadowTexel = 1.0f / 1024.0f;   // one texel of the map, in its 0..1 coordinates
};

// GLSL shared by the lit shaders (the text goes after the #version line): `vec3 litColour(vec3
// base, vec3 normal, vec3 world, float glow)` with its uniforms. The shadow map is on texture unit 1.
extern const char* const kLitShading;

// Sets the uniforms kLitShading declares and binds the shadow map; the program must be in use.
void applyLighting(const ShaderProgram& shader, const Lighting& light);

}  // namespace render
