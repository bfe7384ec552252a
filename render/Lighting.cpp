/*
 * Holds the GLSL that lit shaders paste in after their version line, and the call that fills its
 * uniforms from a frame's Lighting. In the GLSL, litColour weighs the sun by how squarely a face
 * meets it, asks sunVisibility about shadow only for faces turned towards the light, then adds the
 * ambient blend and the glow. The uniform names in the text and in applyLighting have to stay the
 * same.
 */
#include "render/Lighting.h"

#include "render/ShaderProgram.h"

namespace render {

// Sun light with a soft-edged shadow (four compared taps, each a filtered 2x2 comparison), plus a hemisphere ambient term that
// fades from the ground's bounce below to the sky's light above, so shaded sides stay readable.
const char* const kLitShading = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uShadowStrength;
uniform mat4 uLightViewProjection;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;

float sunVisibility(vec3 world, vec3 n, float facing) {
  if (uShadowStrength <= 0.0) return 1.0;
  // Pushed out along the normal, more on faces the light grazes, so surfaces do not shadow themselves.
  vec3 lifted = world + n * (0.03 + 0.05 * (1.0 - facing));
  vec4 clip = uLightViewProjection * vec4(lifted, 1.0);
  vec3 p = clip.xyz / clip.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = 0.0;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      lit += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * uShadowTexel * 1.5, p.z - 0.0015));
  return mix(1.0, lit * 0.25, uShadowStrength);
}

vec3 litColour(vec3 base, vec3 normal, vec3 world, float glow) {
  vec3 n = normalize(normal);
  float facing = max(dot(n, -uLightDirection), 0.0);
  float sun = facing > 0.0 ? facing * sunVisibility(world, n, facing) : 0.0;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  return base * (ambient + uLightColor * sun) + base * glow;
}
)";

void applyLighting(const ShaderProgram& shader, const Lighting& light) {
  shader.set("uLightDirection", light.direction);
  shader.set("uLightColor", light.color);
  shader.set("uSkyAmbient", light.ambient);
  shader.set("uGroundAmbient", light.groundAmbient);
  // Without a shadow map the strength goes out as 0, and sunVisibility then returns 1.0 before it
  // samples anything.
  glUniform1f(shader.uniform("uShadowStrength"), light.shadowMap ? light.shadowStrength : 0.0f);
  glUniform1f(shader.uniform("uShadowTexel"), light.shadowTexel);
  shader.set("uLightViewProjection", light.lightViewProjection);
  // A sampler uniform takes the unit's number, not the texture's name, so this 1 goes with
  // GL_TEXTURE1 below.
  shader.set("uShadowMap", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, light.shadowMap);
  // Unit 0 is made active again so that a later plain glBindTexture does not replace the shadow
  // map.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace render
